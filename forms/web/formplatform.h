#pragma once

#include "commandline.h"

#include <string>

class Form;

// The start's hooks on the web (forms/platformcontract.h). The page is the
// display and its event loop: there is no command line to read (Emscripten
// gives main a made-up program name and no arguments, which the start's
// defaults read as none), an answer would go to the browser's console
// through the standard streams, and once the window is shown the program
// hands back to the browser and lives as long as the page.
class FormPlatform
{
public:
    FormPlatform(int &argc, char **argv, const ProgramInfo &program);

    // Never returns: the window's events come from the page from now on,
    // and the form the start holds stays for them.
    int exec(Form &form);
    static void showFailure(const ProgramInfo &program, const std::string &message);
};
