/*
 * Carries out the form's calls on a window it owns, finding controls by name and converting text
 * between the callers' narrow strings and the wide ones Windows takes. The beep is a replaceable
 * function, at first the system's default sound.
 */
#include "form.h"

#include "formwindow.h"
#include "wintext.h"

#include <stdexcept>

namespace {

HWND textControl(const FormWindow &window, std::string_view name)
{
    // An unknown name throws here, so that no null handle reaches the text calls.
    const HWND control = window.control(name);
    if (!control)
        throw std::invalid_argument("no text control named " + std::string(name));
    return control;
}

} // namespace

Form::Form(const FormSpec &spec)
    : m_window(std::make_unique<FormWindow>(spec))
    , m_beep([] { MessageBeep(MB_OK); })
{
}

Form::~Form() = default;

std::string Form::text(std::string_view name) const
{
    const HWND control = textControl(*m_window, name);
    // One more for the terminating null: "12.50" has length 5, takes a buffer of 6, and is cut
    // back to the 5 characters copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return wintext::narrow(text);
}

void Form::setText(std::string_view name, std::string_view text)
{
    SetWindowTextW(textControl(*m_window, name), wintext::widen(text).c_str());
}

void Form::onLoad(std::function<void()> handler) { m_window->onLoad(std::move(handler)); }

void Form::onClick(std::string_view button, std::function<void()> handler)
{
    m_window->onClick(button, std::move(handler));
}

void Form::beep() { m_beep(); }

void Form::setBeep(std::function<void()> beep) { m_beep = std::move(beep); }

void Form::announce(std::string_view text) { m_window->announce(wintext::widen(text)); }
