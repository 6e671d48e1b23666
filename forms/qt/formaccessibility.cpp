/*
 * Registers with Qt a function that tests an object by cast, one type after another, and makes the
 * accessible interface for the first that fits.
 */
#include "formaccessibility.h"

#include "amountboxaccessible.h"
#include "announcer.h"
#include "formwindow.h"
#include "picturebox.h"
#include "qtreleases.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>

namespace formaccessibility {

void install()
{
    // The comma expression makes the registration part of the static's initialiser, so later calls
    // skip it.
    static const bool installed = (QAccessible::installFactory(factory), true);
    Q_UNUSED(installed);
}

// Qt's accessibility cache takes ownership of the returned interface.
QAccessibleInterface *factory(const QString &, QObject *object)
{
    // The window as a frame, so that its title is read with it.
    if (auto *window = qobject_cast<FormWindow *>(object); window && window->isWindow())
        return new QAccessibleWidget(window, QAccessible::Window);
    if (auto *picture = qobject_cast<PictureBox *>(object))
        return new QAccessibleWidget(picture, QAccessible::Graphic);
    if (auto *announcer = qobject_cast<Announcer *>(object))
        return new QAccessibleWidget(announcer, QAccessible::Notification);
    // Only a line edit directly inside a FormWindow qualifies; one nested deeper falls through.
    if (auto *box = qobject_cast<QLineEdit *>(object);
        qtreleases::amountBoxNeedsOwnInterface && box && box->parent() && qobject_cast<FormWindow *>(box->parent()))
        return new AmountBoxAccessible(box);
    // Null leaves the object to Qt's own choice.
    return nullptr;
}

} // namespace formaccessibility
