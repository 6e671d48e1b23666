#pragma once

#include "commandline.h"

#include <string>
#include <vector>

class Form;

// The start's hooks on the null platform (forms/platformcontract.h): the
// shared start's defaults for the arguments, the options and the answer
// (as main has them, none, on the standard streams), and no event loop: exec returns at once, the window
// having been shown (its Load run) and nothing left to wait for, after the
// presses a test asked for, if any.
class FormPlatform
{
public:
    FormPlatform(int &argc, char **argv, const ProgramInfo &program);

    int exec(Form &form);
    // Written on the standard error, and kept for a test to read back.
    void showFailure(const ProgramInfo &program, const std::string &message);

    // Every message showFailure was given in this process, in order.
    static const std::vector<std::string> &failuresShown();

    // The buttons the next exec presses by name, in turn, as a user would
    // once the window is up; none by default.
    static void pressWhenRunning(std::vector<std::string> buttons);

private:
    static std::vector<std::string> &shown();
    static std::vector<std::string> &presses();
};
