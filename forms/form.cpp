#include "form.h"

#include "formfonts.h"
#include "packedpicture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

} // namespace

Form::Form(const FormSpec &spec, QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(qs(spec.caption));
    setFont(formFont(FontRole::Default));
    resize(twipsToPixels(spec.clientWidth), twipsToPixels(spec.clientHeight));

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

    std::stable_sort(tabStops.begin(), tabStops.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabStops.size(); ++i)
        QWidget::setTabOrder(tabStops[i - 1].second, tabStops[i].second);
    if (!tabStops.empty())
        tabStops.front().second->setFocus(Qt::OtherFocusReason);
}

QWidget *Form::createControl(const ControlSpec &spec)
{
    QWidget *widget = nullptr;
    switch (spec.kind) {
    case ControlKind::CommandButton: {
        auto *button = new QPushButton(qs(spec.caption), this);
        // Not a default button: Enter in the text box must press nothing.
        button->setAutoDefault(false);
        button->setDefault(false);
        widget = button;
        break;
    }
    case ControlKind::TextBox: {
        auto *box = new QLineEdit(qs(spec.caption), this);
        box->setMaxLength(std::numeric_limits<int>::max());
        widget = box;
        break;
    }
    case ControlKind::Label: {
        auto *label = new QLabel(qs(spec.caption), this);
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
        auto *picture = new QLabel(this);
        // A packed picture records no density, so it is drawn one picture
        // pixel to one device-independent pixel.
        const QPixmap pixmap = QPixmap::fromImage(packedpicture::load(qs(spec.caption)));
        if (pixmap.isNull())
            throw std::runtime_error("missing picture " + std::string(spec.caption));
        picture->setPixmap(pixmap);
        widget = picture;
        break;
    }
    }

    widget->setObjectName(qs(spec.name));
    widget->setGeometry(twipsToPixels(spec.left), twipsToPixels(spec.top), twipsToPixels(spec.width),
                        twipsToPixels(spec.height));
    if (spec.font != FontRole::Default)
        widget->setFont(formFont(spec.font));
    if (!spec.accessibleName.empty())
        widget->setAccessibleName(qs(spec.accessibleName));
    if (!spec.accessibleDescription.empty())
        widget->setAccessibleDescription(qs(spec.accessibleDescription));
    return widget;
}

std::string Form::text(std::string_view name) const
{
    QWidget *widget = control(name);
    if (auto *box = qobject_cast<QLineEdit *>(widget))
        return box->text().toStdString();
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text().toStdString();
    if (auto *button = qobject_cast<QPushButton *>(widget))
        return button->text().toStdString();
    throw std::invalid_argument("no text control named " + std::string(name));
}

void Form::setText(std::string_view name, std::string_view text)
{
    QWidget *widget = control(name);
    if (auto *box = qobject_cast<QLineEdit *>(widget))
        box->setText(qs(text));
    else if (auto *label = qobject_cast<QLabel *>(widget))
        label->setText(qs(text));
    else if (auto *button = qobject_cast<QPushButton *>(widget))
        button->setText(qs(text));
    else
        throw std::invalid_argument("no text control named " + std::string(name));
}

void Form::onLoad(std::function<void()> handler) { m_load = std::move(handler); }

void Form::onClick(std::string_view button, std::function<void()> handler)
{
    auto *pushButton = control<QPushButton>(button);
    if (!pushButton)
        throw std::invalid_argument("no button named " + std::string(button));
    connect(pushButton, &QPushButton::clicked, this, std::move(handler));
}

void Form::setVisible(bool visible)
{
    if (visible && !m_loaded) {
        m_loaded = true;
        if (m_load)
            m_load();
    }
    QWidget::setVisible(visible);
}
