#pragma once

#include "formspec.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The platform's window: a QWidget under forms/qt, a Win32 window under
// forms/win32. The editions never see it; tests and the platform's own
// code reach it through Form::window().
class FormWindow;

// A top-level window built from its FormSpec, and everything an edition's
// window may ask of the platform: the text of a control by name, its Load
// and Click handlers, the beep and a word to the screen reader. The
// edition's window derives from Form and holds its own state; the platform
// decides how the controls are made, laid out and drawn.
class Form
{
public:
    explicit Form(const FormSpec &spec);
    virtual ~Form();
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    // The text of a text box, or the caption of a label or button, as UTF-8.
    std::string text(std::string_view name) const;
    void setText(std::string_view name, std::string_view text);

    // Runs once, before the window is first shown.
    void onLoad(std::function<void()> handler);
    void onClick(std::string_view button, std::function<void()> handler);

    // The platform's warning sound. A test may replace it to hear it.
    void beep();
    void setBeep(std::function<void()> beep);

    // Speaks `text` through the screen reader at once, even when it was
    // said before, without moving the keyboard focus or changing what the
    // window shows.
    void announce(std::string_view text);

    FormWindow &window() const { return *m_window; }

private:
    std::unique_ptr<FormWindow> m_window;
    std::function<void()> m_beep;
};
