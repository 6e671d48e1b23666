#pragma once

// What the null platform gives of the platform contract (platformcontract.h):
// nothing on a screen. It keeps what it is told, for a test to read back:
// - each control's text, the window's announcements in order, the number
//   of beeps, whether it is shown, and every failure message it was given
//   (also written on the standard error, its user's only place to read it);
// - a press of a button (click), which tells the Form as a real press does.
// Cannot: draw, lay out, take keys, speak. A picture it has no note for
// makes the window fail to build, as on the other platforms.

#include "formdescription.h"
#include "formevents.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The window behind a Form on no toolkit: a text for each stored control,
// its caption to start with, and the record of what the window was asked.
class FormWindow
{
public:
    FormWindow(const FormDescription &description, FormEvents &events);
    FormWindow(const FormWindow &) = delete;
    FormWindow &operator=(const FormWindow &) = delete;

    // One control of a kind, asked by makeControls: here, only its text.
    void makeButton(std::size_t control, const ControlDescription &description);
    void makeTextBox(std::size_t control, const ControlDescription &description);
    void makeLabel(std::size_t control, const ControlDescription &description);
    // False for a picture the build has no bitmap of.
    bool makePicture(std::size_t control, const ControlDescription &description);

    // What Form asks of the platform, by the control's place in the
    // description.
    std::string text(std::size_t control) const;
    void setText(std::size_t control, std::string_view text);
    void announce(std::string_view text);
    void beep();
    void show();
    void showFailure(const std::string &message);
    void closeOnFailure();

    // A press of the button of that name, as the user's: the Form runs its
    // handler. Anything but a button is refused.
    void click(std::string_view name);

    const std::vector<std::string> &announcements() const { return m_announcements; }
    int beeps() const { return m_beeps; }
    bool shown() const { return m_shown; }
    // Every failure the window was told, in order; the Form tells one at most.
    const std::vector<std::string> &failures() const { return m_failures; }

private:
    // The place of a control that holds a text, or a refusal.
    std::size_t textControl(std::size_t control) const;

    const FormDescription &m_description;
    FormEvents &m_events;
    std::vector<std::string> m_texts;
    std::vector<std::string> m_announcements;
    std::vector<std::string> m_failures;
    int m_beeps = 0;
    bool m_shown = false;
};
