/*
 * Keeps in memory what a real window would show, say or sound. The constructor passes itself to
 * makeControls, which calls back the make function for each control's kind; m_texts has one slot
 * per control, so one place serves both it and the description. Presses go the other way, from
 * click() through m_events to the form's handlers.
 */
#include "formwindow.h"

#include "makecontrols.h"
#include "picturenames.h"

#include <cstdio>
#include <stdexcept>

FormWindow::FormWindow(const FormDescription &description, FormEvents &events)
    : m_description(description)
    , m_events(events)
    , m_texts(description.controls.size())
{
    // m_texts must already have its full size, since the make functions assign by place. A picture
    // that makePicture refuses throws from here, and no window comes into being.
    makeControls(*this, description);
}

void FormWindow::makeButton(std::size_t control, const ControlDescription &description)
{
    m_texts[control] = description.caption;
}

void FormWindow::makeTextBox(std::size_t control, const ControlDescription &description)
{
    m_texts[control] = description.caption;
}

void FormWindow::makeLabel(std::size_t control, const ControlDescription &description)
{
    m_texts[control] = description.caption;
}

bool FormWindow::makePicture(std::size_t, const ControlDescription &description)
{
    return hasPicture(description.picture);
}

std::size_t FormWindow::textControl(std::size_t control) const
{
    // at() throws for a place past the end, which guards the unchecked indexing of m_texts in
    // text() and setText().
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

// Load is not run from here: Form::show() has already asked aboutToShow().
void FormWindow::show() { m_shown = true; }

void FormWindow::showFailure(const std::string &message)
{
    m_failures.push_back(message);
    std::fprintf(stderr, "%s\n", message.c_str());
}

void FormWindow::closeOnFailure() { m_shown = false; }

void FormWindow::click(std::string_view name)
{
    const std::size_t control = controlIndex(m_description, name);
    if (control == m_description.controls.size() || m_description.controls[control].kind != ControlKind::CommandButton)
        throw std::invalid_argument("no button named " + std::string(name));
    m_events.clicked(control);
}
