#include "formplatform.h"

#include "failuredialog.h"

#include <emscripten/emscripten.h>

#include <cstdio>

FormPlatform::FormPlatform(int &, char **, const ProgramInfo &) {}

// Emscripten makes up a program name and no arguments; a page's address is
// not a command line.
std::vector<std::string> FormPlatform::arguments(int, char **) { return {}; }

std::span<const std::string_view> FormPlatform::passThroughOptions() { return {}; }

int FormPlatform::writeAnswer(const ProgramInfo &, const CommandLine &commandLine)
{
    std::fputs(commandLine.standardOutput.c_str(), stdout);
    std::fputs(commandLine.standardError.c_str(), stderr);
    return commandLine.exitStatus;
}

int FormPlatform::exec(Form &)
{
    // Leaves main without unwinding it: the form made on its stack stays,
    // and the page goes on calling it.
    emscripten_exit_with_live_runtime();
    return 0;
}

void FormPlatform::showFailure(const ProgramInfo &program, const std::string &message)
{
    failuredialog::show(program.name, message);
}
