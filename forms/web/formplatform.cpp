#include "formplatform.h"

#include "failuredialog.h"

#include <emscripten/emscripten.h>

FormPlatform::FormPlatform(int &, char **, const ProgramInfo &) {}

int FormPlatform::exec(Form &)
{
    // Leaves main without unwinding it: the form, which the start holds
    // beyond its frame, stays, and the page goes on calling it.
    emscripten_exit_with_live_runtime();
    return 0;
}

void FormPlatform::showFailure(const ProgramInfo &program, const std::string &message)
{
    failuredialog::show(program.name, message);
}
