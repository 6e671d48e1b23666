#pragma once

#include "commandline.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

class Form;
class QApplication;

// The start's hooks on Qt Widgets (forms/platformcontract.h): Qt's own
// options let through (main's arguments and the answer on the standard
// streams are the start's defaults), and the QApplication, opened with the
// scale settings that cannot work left out and, on Wayland, the programs'
// own buffer integration.
class FormPlatform
{
public:
    // Opens the display; when it cannot, says why in one line and ends the
    // program with status 1.
    FormPlatform(int &argc, char **argv, const ProgramInfo &program);
    FormPlatform(const FormPlatform &) = delete;
    FormPlatform &operator=(const FormPlatform &) = delete;
    ~FormPlatform();

    static std::span<const std::string_view> passThroughOptions();

    int exec(Form &form);
    void showFailure(const ProgramInfo &program, const std::string &message);

private:
    std::unique_ptr<QApplication> m_application;
};
