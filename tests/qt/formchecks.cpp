/*
 * Measures, drives and listens to the windows under test. The listening has two paths, chosen at
 * compile time by the Qt release: with announcement events, showAndWait installs a handler that
 * records the last message of each window in a shared list, and checkAnnounced looks the window up
 * there; without them, checkAnnounced reads the name of the window's notification child. A window
 * must therefore go through showAndWait before its announcements are checked.
 */
#include "formchecks.h"

#include "casetable.h"
#include "formwindow.h"
#include "qtreleases.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

// What each window last announced through Qt's announcement event, heard
// as the accessibility bridge hears it: through the update handler, which
// is then passed every event too.
struct Heard
{
    // Turns null by itself when the window is destroyed, which is how hear recognises an entry to
    // throw away.
    QPointer<QObject> window;
    QString text;
};
std::vector<Heard> heard;
// The handler that was installed before hear, or null when there was none.
QAccessible::UpdateHandler bridge = nullptr;

// Keeps at most one entry per living window: the entries of destroyed windows and this window's
// earlier message are erased before the new one is added, so a later window created at the same
// address cannot inherit an old text.
void hear(QAccessibleEvent *event)
{
#if TALVO_QT_HAS_ANNOUNCEMENTS
    if (event->type() == QAccessible::Announcement) {
        const QString text = static_cast<QAccessibleAnnouncementEvent *>(event)->message();
        const auto same = [event](const Heard &h) { return !h.window || h.window == event->object(); };
        heard.erase(std::remove_if(heard.begin(), heard.end(), same), heard.end());
        heard.push_back({event->object(), text});
    }
#endif
    // Installing hear replaced this handler, which would get no more events if they were not
    // passed on.
    if (bridge)
        bridge(event);
}

} // namespace

namespace formchecks {

QString firstTextThatDoesNotFit(const QLabel *label, const QStringList &texts)
{
    const QFontMetrics metrics(label->font());
    const QRect box = label->contentsRect();
    // Measured as the label lays it out: a label that stops wrapping must
    // show its text on one line.
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    for (const QString &text : texts) {
        // The height of 100000 leaves wrapping bound by the width alone, so a text that needs too
        // many lines comes back taller than the box instead of being cut to it.
        const QRect needed = metrics.boundingRect(QRect(0, 0, box.width(), 100000), flags, text);
        if (needed.width() > box.width() || needed.height() > box.height())
            return text;
    }
    return {};
}

bool showAndWait(QWidget &window)
{
    if constexpr (qtreleases::hasAnnouncements) {
        // The static makes this run once for the whole program. A second installation would return
        // hear itself as the previous handler, and hear would then call itself without end.
        static const bool listening = [] {
            bridge = QAccessible::installUpdateHandler(hear);
            // Events reach the handler only while accessibility is on, as
            // it is once a screen reader asks.
            QAccessible::setActive(true);
            return true;
        }();
        Q_UNUSED(listening);
    }
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

void typeAndClick(QLineEdit *box, QPushButton *button, const QString &text)
{
    box->clear();
    QTest::keyClicks(box, text);
    QTest::mouseClick(button, Qt::LeftButton);
}

QStringList captions(const FormWindow &form, const QStringList &names)
{
    QStringList texts;
    for (const QString &name : names)
        texts << form.control<QLabel>(name.toStdString())->text();
    return texts;
}

QStringList cells(const std::string &cell, char separator)
{
    QStringList parts;
    for (const std::string &part : CaseTable::split(cell, separator))
        parts << QString::fromStdString(part);
    return parts;
}

// Both ends are included: 2 gives "0", "1", "2". A negative value gives an empty list.
QStringList countsUpTo(int most)
{
    QStringList counts;
    for (int i = 0; i <= most; ++i)
        counts << QString::number(i);
    return counts;
}

QStringList longestMessages()
{
    return {
        "Valeur arrondi à -32760",
        "Valeur arrondi à 3600",
        "Pas assez d'argent en caisse : maximum 3600",
        "Pas assez d'argent en caisse : maximum 3590",
        "Montant non disponible avec les billets en caisse",
        "Montant invalide",
    };
}

QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QString();
}

QString accessibleDescription(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Description) : QString();
}

QString announcement(QWidget &window)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&window);
    // A null interface ends the loop before its first step, so it gives the same answer as a
    // window without a notification.
    for (int i = 0; iface && i < iface->childCount(); ++i) {
        if (iface->child(i)->role() == QAccessible::Notification)
            return iface->child(i)->text(QAccessible::Name);
    }
    return QStringLiteral("(no notification)");
}

// A failed QCOMPARE returns from this function only; the calling test goes on to its next line.
void checkAnnounced(QWidget &window, const QString &expected)
{
    if constexpr (qtreleases::hasAnnouncements) {
        const auto it =
            std::find_if(heard.begin(), heard.end(), [&window](const Heard &h) { return h.window == &window; });
        // A window that has announced nothing compares as an empty text, so a test can expect ""
        // for silence.
        QCOMPARE(it == heard.end() ? QString() : it->text, expected);
    } else {
        QCOMPARE(announcement(window), expected);
    }
}

} // namespace formchecks
