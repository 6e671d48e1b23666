/*
 * Reaches a window's controls by name and trades in standard C++ types, so that callers need not
 * handle widgets. The text calls and onClick() look the control up anew each time and act by its
 * widget class; where none fits, they throw std::invalid_argument.
 */
#include "form.h"

#include "formaccessibility.h"
#include "formwindow.h"
#include "qtext.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <stdexcept>
#include <string>

namespace {

std::invalid_argument noControl(std::string_view what, std::string_view name)
{
    return std::invalid_argument("no " + std::string(what) + " named " + std::string(name));
}

// The accessible interfaces are installed before the first window's
// controls exist, so that no widget keeps Qt's default one in its cache.
std::unique_ptr<FormWindow> makeWindow(const FormSpec &spec)
{
    formaccessibility::install();
    return std::make_unique<FormWindow>(spec);
}

} // namespace

// The accessible interfaces must be installed before the window is built, and m_window is built
// before this body runs, so makeWindow() does both.
Form::Form(const FormSpec &spec)
    : m_window(makeWindow(spec))
    , m_beep([] { QApplication::beep(); })
{
}

Form::~Form() = default;

std::string Form::text(std::string_view name) const
{
    QWidget *widget = m_window->control(name);
    // qobject_cast gives null for a null pointer as it does for another class, so both cases reach
    // the throw at the end.
    if (auto *box = qobject_cast<QLineEdit *>(widget))
        return box->text().toStdString();
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text().toStdString();
    if (auto *button = qobject_cast<QPushButton *>(widget))
        return button->text().toStdString();
    throw noControl("text control", name);
}

void Form::setText(std::string_view name, std::string_view text)
{
    QWidget *widget = m_window->control(name);
    if (auto *box = qobject_cast<QLineEdit *>(widget))
        box->setText(qtext(text));
    else if (auto *label = qobject_cast<QLabel *>(widget))
        label->setText(qtext(text));
    else if (auto *button = qobject_cast<QPushButton *>(widget))
        button->setText(qtext(text));
    else
        throw noControl("text control", name);
}

void Form::onLoad(std::function<void()> handler) { m_window->onLoad(std::move(handler)); }

void Form::onClick(std::string_view button, std::function<void()> handler)
{
    auto *pushButton = m_window->control<QPushButton>(button);
    if (!pushButton)
        throw noControl("button", button);
    // Each call adds a connection, so a second handler for the same button runs after the first.
    // With the window as context, the connections end when it is destroyed.
    QObject::connect(pushButton, &QPushButton::clicked, m_window.get(), std::move(handler));
}

void Form::beep() { m_beep(); }

// beep() calls the function unchecked; an empty one would make it throw std::bad_function_call.
void Form::setBeep(std::function<void()> beep) { m_beep = std::move(beep); }

void Form::announce(std::string_view text) { m_window->announce(qtext(text)); }
