#pragma once

#include "commandline.h"

#include <string>
#include <string_view>
#include <vector>

class Form;

// The start's hooks on Win32 (forms/platformcontract.h): the arguments as
// typed, in UTF-16; an answer where a GUI program's user sees it; and the
// message loop with the dialog manager's keys. No option passes: Windows'
// own controls read none of the program's.
class FormPlatform
{
public:
    FormPlatform(int &argc, char **argv, const ProgramInfo &program);

    static std::vector<std::string> arguments(int argc, char **argv);
    static int writeAnswer(const ProgramInfo &program, const CommandLine &commandLine);

    int exec(Form &form);
    void showFailure(const ProgramInfo &program, const std::string &message);
};
