#include "formwindow.h"

#include "builtinpictures.h"
#include "form.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

bool hasPicture(std::string_view name)
{
    return std::find(std::begin(builtInPictures), std::end(builtInPictures), name) != std::end(builtInPictures);
}

} // namespace

FormWindow::FormWindow(const FormDescription &description, Form &form)
    : m_description(description)
    , m_form(form)
{
    m_texts.reserve(description.controls.size());
    for (const ControlDescription &control : description.controls) {
        if (control.kind == ControlKind::Picture && !hasPicture(control.picture))
            throw std::runtime_error("missing picture " + std::string(control.picture));
        m_texts.emplace_back(control.kind == ControlKind::Picture ? std::string_view() : control.caption);
    }
}

std::size_t FormWindow::textControl(std::size_t control) const
{
    const ControlDescription &description = m_description.controls.at(control);
    // As the shared code refuses it by name (form.cpp): a picture holds no text.
    if (description.kind == ControlKind::Picture)
        throw std::invalid_argument("no text control named " + std::string(description.name));
    return control;
}

std::string FormWindow::text(std::size_t control) const { return m_texts[textControl(control)]; }

void FormWindow::setText(std::size_t control, std::string_view text) { m_texts[textControl(control)] = text; }

void FormWindow::announce(std::string_view text) { m_announcements.emplace_back(text); }

void FormWindow::beep() { ++m_beeps; }

void FormWindow::show()
{
    if (m_form.aboutToShow())
        m_shown = true;
}

void FormWindow::fail(const std::string &message)
{
    m_failures.push_back(message);
    std::fprintf(stderr, "%s\n", message.c_str());
    // The window closes, as after the others' message box.
    m_shown = false;
}

void FormWindow::click(std::size_t control)
{
    if (control >= m_description.controls.size() || m_description.controls[control].kind != ControlKind::CommandButton)
        throw std::invalid_argument("no button at " + std::to_string(control));
    m_form.clicked(control);
}

void FormWindow::click(std::string_view name)
{
    const std::size_t control = controlIndex(m_description, name);
    if (control == m_description.controls.size() || m_description.controls[control].kind != ControlKind::CommandButton)
        throw std::invalid_argument("no button named " + std::string(name));
    m_form.clicked(control);
}
