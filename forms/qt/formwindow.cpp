#include "formwindow.h"

#include "announcer.h"
#include "formfonts.h"
#include "packedpicture.h"
#include "picturebox.h"
#include "qtext.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QWindow>

#include <algorithm>
#include <limits>
#include <stdexcept>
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
            icon.addPixmap(QPixmap::fromImage(packedpicture::load(QStringLiteral(":/pictures/") + name)));
    }
    return icon;
}

} // namespace

FormWindow::FormWindow(const FormSpec &spec, QWidget *parent)
    : QWidget(parent)
    , m_spec(spec)
{
    setWindowTitle(qtext(spec.caption));
    setFont(formFont(FontRole::Default));

    std::vector<std::pair<int, QWidget *>> tabStops;
    for (const ControlSpec &controlSpec : spec.controls) {
        QWidget *widget = createControl(controlSpec);
        if (widget->focusPolicy() != Qt::NoFocus && controlSpec.tabIndex != noTabIndex)
            tabStops.emplace_back(controlSpec.tabIndex, widget);
    }
    // Buddies may name a control stored after the label, so they are joined
    // once every control exists.
    for (const ControlSpec &controlSpec : spec.controls) {
        if (!controlSpec.buddy.empty())
            control<QLabel>(controlSpec.name)->setBuddy(control(controlSpec.buddy));
    }

    if constexpr (!hasAnnouncements)
        m_announcer = new Announcer(this);
    applyLayout();

    std::stable_sort(tabStops.begin(), tabStops.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabStops.size(); ++i)
        QWidget::setTabOrder(tabStops[i - 1].second, tabStops[i].second);
    if (!tabStops.empty())
        tabStops.front().second->setFocus(Qt::OtherFocusReason);
}

QWidget *FormWindow::createControl(const ControlSpec &spec)
{
    QWidget *widget = nullptr;
    switch (spec.kind) {
    case ControlKind::CommandButton: {
        auto *button = new FormButton(qtext(spec.caption), this);
        button->setAutoDefault(false);
        button->setDefault(false);
        widget = button;
        break;
    }
    case ControlKind::TextBox: {
        auto *box = new QLineEdit(qtext(spec.caption), this);
        box->setMaxLength(std::numeric_limits<int>::max());
        widget = box;
        break;
    }
    case ControlKind::Label: {
        auto *label = new QLabel(qtext(spec.caption), this);
        // Captions are shown as typed, never read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        label->setFrameShape(QFrame::NoFrame);
        label->setMargin(0);
        widget = label;
        break;
    }
    case ControlKind::Picture: {
        auto *picture = new PictureBox(QStringLiteral(":/pictures/") + qtext(spec.picture), this);
        if (picture->isNull())
            throw std::runtime_error("missing picture " + std::string(spec.picture));
        widget = picture;
        break;
    }
    }

    widget->setObjectName(qtext(spec.name));
    if (spec.font != FontRole::Default)
        widget->setFont(formFont(spec.font));
    if (!spec.accessibleName.empty())
        widget->setAccessibleName(qtext(spec.accessibleName));
    if (!spec.accessibleDescription.empty())
        widget->setAccessibleDescription(qtext(spec.accessibleDescription));
    return widget;
}

void FormWindow::applyLayout()
{
    // Twips follow the DPI the fonts are drawn at, so that text sized in
    // points always fits the boxes laid out for it: at 96 dpi this is the
    // stored layout to the pixel.
    const int dpi = logicalDpiY();
    resize(twipsToPixels(m_spec.clientWidth, dpi), twipsToPixels(m_spec.clientHeight, dpi));
    for (const ControlSpec &spec : m_spec.controls) {
        const PixelRect place = pixelRect(spec, dpi);
        control(spec.name)->setGeometry(place.left, place.top, place.width, place.height);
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

void FormWindow::announce(const QString &text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt's own announcement, which the AT-SPI bridge passes on as one and
    // Orca speaks, the same text again included.
    QAccessibleAnnouncementEvent announcement(this, text);
    QAccessible::updateAccessibility(&announcement);
#else
    m_announcer->say(text);
#endif
}

void FormWindow::onLoad(std::function<void()> handler) { m_load = std::move(handler); }

void FormWindow::setVisible(bool visible)
{
    if (visible && !m_loaded) {
        m_loaded = true;
        if (m_load)
            m_load();
    }
    QWidget::setVisible(visible);
}
