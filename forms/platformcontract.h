#pragma once

#include "commandline.h"
#include "formdescription.h"
#include "formevents.h"

#include <concepts>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Form;

// What a platform provides, and nothing else: a platform is a folder of
// forms/ (qt/, win32/, ...) with a FormWindow in formwindow.h and a
// FormPlatform in formplatform.h that meet the two concepts below, and, for
// the build, a platform.cmake and a CMakeLists.txt (see the root
// CMakeLists.txt). The shared code checks them where it uses them (form.cpp,
// formapplication.cpp) with a static_assert that names the concept: a
// platform that lacks an operation fails to build with "PlatformWindow" or
// "PlatformStart" and the missing expression in the error.
//
// Concepts rather than an abstract base class: the window is made and
// called only by the shared code, which knows its one type at compile time,
// so there is nothing to dispatch at run time; a platform's window keeps
// the base its toolkit wants (QWidget) or none (Win32); and the start's
// first hooks are asked before the platform exists, as static members,
// which a virtual interface cannot require. Only the standard library is
// named here.
//
// What the shared code decides, so that no platform does:
// - Which controls there are: the window's constructor hands itself to
//   makeControls (makecontrols.h), which asks it for each control of its
//   kind (makeButton, makeTextBox, makeLabel, makePicture below) and
//   refuses a picture the platform has not, with "missing picture" and its
//   name.
// - Load before the first show: Form::show() runs Load the first time and
//   calls window.show() only when Load has not failed.
// - A failure: told once, in the window's message box (showFailure), then
//   the window closes (closeOnFailure); the start ends with status 1.
//
// A window that cannot be built throws from its constructor, and leaves
// nothing of itself behind: the start tells the user, with status 1.
//
// What the window gets from its Form is FormEvents (formevents.h), and only
// that: aboutToShow() when the toolkit shows it by a way of its own,
// clicked(control) when a button is pressed, fail() from a catch block of
// the platform's own, failed().

// The window: made from the description and its Form's events, its controls
// in stored order, each reached by its place in the description.
template<typename Window>
concept PlatformWindow = std::constructible_from<Window, const FormDescription &, FormEvents &> && requires(
    Window &window, const Window &shown, std::size_t control, const ControlDescription &description,
    std::string_view text, const std::string &message)
{
    // Makes the control at place `control`, of that kind, as `description`
    // says, when makeControls asks: each once, in stored order unless the
    // window asks for another.
    window.makeButton(control, description);
    window.makeTextBox(control, description);
    window.makeLabel(control, description);
    // False, having made nothing, when the platform has no such picture
    // among its own: makeControls then throws.
    requires std::same_as<decltype(window.makePicture(control, description)), bool>;
    // The text of a text box, or the caption of a label or button, in UTF-8.
    requires std::same_as<decltype(shown.text(control)), std::string>;
    window.setText(control, text);
    // Speaks the text through the screen reader at once, even when said
    // before, moving no focus and showing nothing.
    window.announce(text);
    // The platform's warning sound.
    window.beep();
    // Shows the window, with the focus on the first control in tab order;
    // Form::show() calls it once Load has run and not failed.
    window.show();
    // Tells the user in a message box titled like the window, over it when
    // it is shown, on its own before; where the toolkit's box is modal it
    // returns once the user has closed it.
    window.showFailure(message);
    // After showFailure: the window closes and the event loop ends (the
    // exit status is the start's), or, where it cannot close (the web), it
    // takes no input any more.
    window.closeOnFailure();
};

// The start's optional hooks: a platform that has none gets what the
// comment over it says, and one that has it gives it the type said here. A
// platform writes only what it does differently.

// The arguments as the user typed them, in UTF-8, the program's name left
// out. None: main's, argv[1] on, as they are.
template<typename Platform>
concept HasArguments = requires(int argc, char **argv)
{
    Platform::arguments(argc, argv);
};
template<typename Platform>
concept OptionalArguments = !HasArguments<Platform> || requires(int argc, char **argv)
{
    requires std::same_as<decltype(Platform::arguments(argc, argv)), std::vector<std::string>>;
};

// The toolkit's own options, each with one value, that the program lets
// pass. None: no option passes.
template<typename Platform>
concept HasPassThroughOptions = requires
{
    Platform::passThroughOptions();
};
template<typename Platform>
concept OptionalPassThroughOptions = !HasPassThroughOptions<Platform> || requires
{
    requires std::same_as<decltype(Platform::passThroughOptions()), std::span<const std::string_view>>;
};

// Writes the answer to --help, --version or a refusal where the user sees
// it; gives the exit status (that of `line`, or 1 when it could not be
// written). None: on the standard streams (writeAnswer, commandline.h).
template<typename Platform>
concept HasWriteAnswer = requires(const ProgramInfo &program, const CommandLine &line)
{
    Platform::writeAnswer(program, line);
};
template<typename Platform>
concept OptionalWriteAnswer = !HasWriteAnswer<Platform> || requires(const ProgramInfo &program, const CommandLine &line)
{
    requires std::same_as<decltype(Platform::writeAnswer(program, line)), int>;
};

// The error box when there is no window to stand over (the window could not
// be made), titled with the program's name. None: the program's name and
// the message on standard error.
template<typename Platform>
concept HasShowFailure = requires(Platform &platform, const ProgramInfo &program, const std::string &message)
{
    platform.showFailure(program, message);
};
template<typename Platform>
concept OptionalShowFailure =
    !HasShowFailure<Platform> || requires(const ProgramInfo &program, const std::string &message)
{
    requires std::same_as<decltype(std::declval<Platform &>().showFailure(program, message)), void>;
};

// The start: the platform's half of FormApplication::run, which reads the
// command line, answers it, guards the window's making, shows it and gives
// the exit status (1 whenever the form failed).
template<typename Platform>
concept PlatformStart =
    std::constructible_from<Platform, int &, char **, const ProgramInfo &> && requires(Platform &platform, Form &form)
{
    // The optional hooks above: missing, or of their type.
    requires OptionalArguments<Platform>;
    requires OptionalPassThroughOptions<Platform>;
    requires OptionalWriteAnswer<Platform>;
    requires OptionalShowFailure<Platform>;
    // Constructing the platform opens the display, before any window is
    // made. exec runs the event loop until the form's window is closed, and
    // gives the loop's status. It may also never return (the web:
    // Emscripten leaves main without unwinding it, and the page calls the
    // window from then on): run() and main() then never return either, the
    // form the start made lives as long as the page (the start holds it
    // where no frame's end can destroy it), and no exit status is given; a
    // failure after that is the window's message box and nothing more. Such
    // a platform keeps nothing in its FormPlatform that the window needs
    // once exec is called.
    requires std::same_as<decltype(platform.exec(form)), int>;
};
