#include "formwindow.h"

#include "announcer.h"
#include "builtinimage.h"
#include "formaccessibility.h"
#include "formevents.h"
#include "formfonts.h"
#include "makecontrols.h"
#include "picturebox.h"
#include "qtext.h"
#include "qtreleases.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QWindow>

#include <limits>
#include <string>

namespace {

// A push button that Enter presses once it has the focus, as on every
// desktop; it is still no default button, so Enter elsewhere presses nothing.
class FormButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            click();
        else
            QPushButton::keyPressEvent(event);
    }
};

// The window's icon, in every size the build embeds for it.
QIcon formIcon()
{
    QIcon icon;
    // Picked by name without a name filter, which would load the regular
    // expression engine for it.
    for (const QString &name : QDir(QStringLiteral(":/pictures")).entryList()) {
        if (name.startsWith(QLatin1String("icon")))
            icon.addPixmap(QPixmap::fromImage(readBuiltInImage(QStringLiteral(":/pictures/") + name, "png")));
    }
    return icon;
}

} // namespace

FormWindow::FormWindow(const FormDescription &description, FormEvents &events)
    : m_description(description)
    , m_events(events)
{
    // Before any control exists, so that no widget keeps Qt's default
    // interface in its cache.
    formaccessibility::install();
    setWindowTitle(qtext(description.caption));
    setFont(formFont(FontDescription{}));

    m_controls.resize(description.controls.size());
    makeControls(*this, description);
    // Buddies may name a control stored after the label, so they are joined
    // once every control exists.
    for (const ControlDescription &controlDescription : description.controls) {
        if (!controlDescription.buddy.empty())
            control<QLabel>(controlDescription.name)->setBuddy(control(controlDescription.buddy));
    }

    if constexpr (!qtreleases::hasAnnouncements)
        m_announcer = new Announcer(this);
    applyLayout();

    const std::vector<std::size_t> order = tabOrder(description);
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(m_controls[order[i - 1]], m_controls[order[i]]);
    if (const std::size_t first = firstFocus(description); first < m_controls.size())
        m_controls[first]->setFocus(Qt::OtherFocusReason);
}

void FormWindow::makeButton(std::size_t index, const ControlDescription &description)
{
    auto *button = new FormButton(qtext(description.caption), this);
    button->setAutoDefault(false);
    button->setDefault(false);
    connect(button, &QPushButton::clicked, this, [this, index] { m_events.clicked(index); });
    adopt(index, description, button);
}

void FormWindow::makeTextBox(std::size_t index, const ControlDescription &description)
{
    auto *box = new QLineEdit(qtext(description.caption), this);
    box->setMaxLength(std::numeric_limits<int>::max());
    adopt(index, description, box);
}

void FormWindow::makeLabel(std::size_t index, const ControlDescription &description)
{
    auto *label = new QLabel(qtext(description.caption), this);
    // Captions are shown as typed, never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setFrameShape(QFrame::NoFrame);
    label->setMargin(0);
    adopt(index, description, label);
}

bool FormWindow::makePicture(std::size_t index, const ControlDescription &description)
{
    auto *picture = new PictureBox(QStringLiteral(":/pictures/") + qtext(description.picture), this);
    if (picture->isNull()) {
        delete picture;
        return false;
    }
    adopt(index, description, picture);
    return true;
}

void FormWindow::adopt(std::size_t index, const ControlDescription &description, QWidget *widget)
{
    widget->setObjectName(qtext(description.name));
    widget->setFont(formFont(description.font));
    // Only what the description lets take the focus takes it; a click or
    // Tab never lands on a label or a picture.
    if (!takesFocus(description.kind))
        widget->setFocusPolicy(Qt::NoFocus);
    if (!description.accessibleName.empty())
        widget->setAccessibleName(qtext(description.accessibleName));
    if (!description.accessibleDescription.empty())
        widget->setAccessibleDescription(qtext(description.accessibleDescription));
    m_controls[index] = widget;
}

void FormWindow::applyLayout()
{
    // Twips follow the DPI the fonts are drawn at, so that text sized in
    // points always fits the boxes laid out for it: at 96 dpi this is the
    // stored layout to the pixel.
    const int dpi = logicalDpiY();
    // The layout is fixed: the window is exactly its size, which the window
    // manager learns as equal least and largest sizes (WM_NORMAL_HINTS on
    // X11, xdg_toplevel's min and max size on Wayland), so that it can be
    // neither resized nor maximised.
    setFixedSize(twipsToPixels(m_description.clientWidth, dpi), twipsToPixels(m_description.clientHeight, dpi));
    for (const ControlDescription &description : m_description.controls) {
        const PixelRect place = pixelRect(description, dpi);
        control(description.name)->setGeometry(place.left, place.top, place.width, place.height);
    }
}

void FormWindow::giveIcon() { setWindowIcon(formIcon()); }

bool FormWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The window manager's icon, a few tens of KB of pixels, waits until the
    // first frame is on the screen: the expose that asks for it is painted
    // and flushed before a queued call runs.
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &FormWindow::giveIcon, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void FormWindow::showEvent(QShowEvent *event)
{
    // A screen of another DPI lays the window out again.
    if (QWindow *handle = windowHandle(); handle && !m_followsScreen) {
        m_followsScreen = true;
        connect(handle, &QWindow::screenChanged, this, &FormWindow::applyLayout);
        handle->installEventFilter(this);
    }
    QWidget::showEvent(event);
}

std::string FormWindow::text(std::size_t index) const
{
    QWidget *widget = m_controls.at(index);
    if (auto *box = qobject_cast<QLineEdit *>(widget))
        return box->text().toStdString();
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text().toStdString();
    return static_cast<QPushButton *>(widget)->text().toStdString();
}

void FormWindow::setText(std::size_t index, std::string_view text)
{
    QWidget *widget = m_controls.at(index);
    if (auto *box = qobject_cast<QLineEdit *>(widget))
        box->setText(qtext(text));
    else if (auto *label = qobject_cast<QLabel *>(widget))
        label->setText(qtext(text));
    else
        static_cast<QPushButton *>(widget)->setText(qtext(text));
}

void FormWindow::announce(std::string_view utf8)
{
    const QString text = qtext(utf8);
#if TALVO_QT_HAS_ANNOUNCEMENTS
    // Qt's own announcement, which the AT-SPI bridge passes on as one and
    // Orca speaks, the same text again included.
    QAccessibleAnnouncementEvent announcement(this, text);
    QAccessible::updateAccessibility(&announcement);
#else
    m_announcer->say(text);
#endif
}

void FormWindow::beep() { QApplication::beep(); }

void FormWindow::failureBox(QWidget *parent, const QString &title, const std::string &message)
{
    QMessageBox::critical(parent, title, QString::fromStdString(message));
}

void FormWindow::showFailure(const std::string &message)
{
    failureBox(isVisible() ? this : nullptr, windowTitle(), message);
}

void FormWindow::closeOnFailure()
{
    // Hidden rather than closed, so that the last window's closing cannot
    // end the loop with status 0 first.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    hide();
    QCoreApplication::exit();
}

void FormWindow::setVisible(bool visible)
{
    if (!visible || m_events.aboutToShow())
        QWidget::setVisible(visible);
}
