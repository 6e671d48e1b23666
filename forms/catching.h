#pragma once

#include <functional>
#include <string>

// Every catch block of the shared code, each in a function of plain C
// linkage. The web builds only the functions it names to catch
// (forms/web/platform.cmake): their names there are the linker's, which
// for a C++ function spell its class and every parameter's type, and which
// here are the names as written, whatever the callers become; the build
// stops if one names no function (forms/web/checkcatching.cmake). A catch
// anywhere else in the code the web builds would not catch there.

extern "C" {

// Runs `body`; when it throws, runs `failed` from the catch block, where
// the exception is still the one being handled, and the exception ends
// there.
void talvo_run_catching(const std::function<void()> &body, const std::function<void()> &failed);

// Puts into `what` what the exception being handled said, when it is a
// std::exception, and leaves it as it is otherwise. From a catch block only.
void talvo_exception_what(std::string &what);
}
