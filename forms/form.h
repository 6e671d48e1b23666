#pragma once

#include "formdescription.h"
#include "formevents.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The platform's window, as the platform contract has it
// (platformcontract.h): a QWidget under forms/qt, a Win32 window under
// forms/win32. The editions never see it; tests and the platform's own code
// reach it through Form::window().
class FormWindow;

// A top-level window built from its FormDescription, and everything an edition's
// window may ask of the platform: the text of a control by name, its Load
// and Click handlers, the beep and a word to the screen reader. The
// edition's window derives from Form and holds its own state.
//
// What every platform does alike lives here: the controls are found by
// name in the description, Load runs once before the window is first shown,
// and a handler that fails is told to the user and closes the window (the
// start, formapplication.cpp, then ends the program with status 1). The
// platform's window makes, places and draws the controls, and tells the
// Form's events (formevents.h), which are all it sees of it, when a button
// is pressed.
class Form : private FormEvents
{
public:
    explicit Form(const FormDescription &description);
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

    // Shows the window: Load runs first, the first time, and a Load that
    // failed leaves it unshown.
    void show();

    // Whether a handler has failed: the window is closing, and the program
    // ends with status 1.
    bool failed() const override { return m_failed; }

    FormWindow &window() const { return *m_window; }

    // What the user is told when the program must stop on the exception
    // being handled: called from a catch block only, where it names what
    // the exception said.
    static std::string failureMessage();

private:
    // What the platform's window tells (formevents.h). Runs Load the first
    // time; the window is shown only when it answers true.
    bool aboutToShow() override;
    void clicked(std::size_t control) override;
    // What a handler threw, or, from the catch block where the platform's
    // own window caught a failure, what it caught, is told to the user,
    // once, and the window closes.
    void fail() override;

    // Runs a handler; what it throws is failed on.
    void guarded(const std::function<void()> &handler);
    std::size_t textControl(std::string_view name) const;

    FormDescription m_description;
    std::vector<std::function<void()>> m_clicks;
    std::function<void()> m_load;
    std::function<void()> m_beep;
    bool m_loaded = false;
    bool m_failed = false;
    std::unique_ptr<FormWindow> m_window;
};
