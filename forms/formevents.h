#pragma once

#include <cstddef>

// What a platform's window may tell its Form, and nothing more: the window
// is made with this (platformcontract.h) rather than with the Form itself,
// so it cannot reach the edition's handlers, texts or state. Form
// implements it privately and hands it only to its own window.
class FormEvents
{
public:
    // For a toolkit that shows a window in ways of its own (on Qt, every
    // setVisible(true), Form::show()'s included): runs Load the first time;
    // the window is shown only when it answers true (false: Load failed,
    // and the window is closing).
    virtual bool aboutToShow() = 0;
    // A button was pressed, by its place in the description.
    virtual void clicked(std::size_t control) = 0;
    // From a catch block of the platform's own, where its work for the
    // window (layout, pictures) threw: told to the user, once, and the
    // window closes. Nothing may unwind through the toolkit's frames.
    virtual void fail() = 0;
    // Whether the form has failed: the window is closing, or takes no
    // input any more.
    virtual bool failed() const = 0;

protected:
    FormEvents() = default;
    FormEvents(const FormEvents &) = default;
    FormEvents &operator=(const FormEvents &) = default;
    ~FormEvents() = default;
};
