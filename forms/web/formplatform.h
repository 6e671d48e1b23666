#pragma once

#include "commandline.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

class Form;

// The start's hooks on the web (forms/platformcontract.h). The page is the
// display and its event loop: there is no command line to read, an answer
// goes to the browser's console, and once the window is shown the program
// hands back to the browser and lives as long as the page.
class FormPlatform
{
public:
    FormPlatform(int &argc, char **argv, const ProgramInfo &program);

    static std::vector<std::string> arguments(int argc, char **argv);
    static std::span<const std::string_view> passThroughOptions();
    static int writeAnswer(const ProgramInfo &program, const CommandLine &commandLine);

    // Never returns: the window's events come from the page from now on.
    int exec(Form &form);
    static void showFailure(const ProgramInfo &program, const std::string &message);
};
