#pragma once

#include "commandline.h"
#include "formdescription.h"

#include <concepts>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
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
// A window that cannot be built throws from its constructor, and leaves
// nothing of itself behind: the start tells the user, with status 1.
//
// What the window gets from its Form (form.h, to the platform only):
// - form.aboutToShow(): called before the window is shown, every time;
//   it runs Load the first time, and the window is shown only when it
//   answers true (false: Load failed, and the window is closing).
// - form.clicked(control): a button was pressed, by its place in the
//   description.
// - form.fail(): from a catch block of the platform's own, where its work
//   for the window (layout, pictures) threw; nothing may unwind through the
//   toolkit's frames.

// The window: made from the description and its Form, its controls in
// stored order, each reached by its place in the description.
template<typename Window>
concept PlatformWindow = std::constructible_from<Window, const FormDescription &, Form &> && requires(
    Window &window, const Window &shown, std::size_t control, std::string_view text, const std::string &message)
{
    // The text of a text box, or the caption of a label or button, in UTF-8.
    requires std::same_as<decltype(shown.text(control)), std::string>;
    window.setText(control, text);
    // Speaks the text through the screen reader at once, even when said
    // before, moving no focus and showing nothing.
    window.announce(text);
    // The platform's warning sound.
    window.beep();
    // Shows the window, once form.aboutToShow() lets it.
    window.show();
    // Tells the user in a message box over the window, closes it and ends
    // the event loop; the exit status is the start's.
    window.fail(message);
};

// The start: the platform's half of FormApplication::run, which reads the
// command line, answers it, guards the window's making, shows it and gives
// the exit status (1 whenever the form failed).
template<typename Platform>
concept PlatformStart = std::constructible_from<Platform, int &, char **, const ProgramInfo &> && requires(
    Platform &platform, int argc, char **argv, const ProgramInfo &program, const CommandLine &line, Form &form,
    const std::string &message)
{
    // The arguments as the user typed them, in UTF-8, the program's name left out.
    requires std::same_as<decltype(Platform::arguments(argc, argv)), std::vector<std::string>>;
    // The toolkit's own options, each with one value, that the program lets pass.
    requires std::same_as<decltype(Platform::passThroughOptions()), std::span<const std::string_view>>;
    // Writes the answer to --help, --version or a refusal where the user
    // sees it; gives the exit status (that of `line`, or 1 when it could
    // not be written).
    requires std::same_as<decltype(Platform::writeAnswer(program, line)), int>;
    // Constructing the platform opens the display, before any window is
    // made; exec runs the event loop until the form's window is closed, and
    // gives the loop's status.
    requires std::same_as<decltype(platform.exec(form)), int>;
    // The error box when there is no window to stand over (the window could
    // not be made).
    platform.showFailure(program, message);
};
