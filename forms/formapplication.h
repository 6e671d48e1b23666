#pragma once

#include <QApplication>

class QWidget;

// What a program tells the desktop about itself.
struct ProgramInfo
{
    const char *name;    // also the WM_CLASS the desktop entry names
    const char *version; // "1.00"
    const char *appId;   // the reverse-DNS id its desktop entry is named after
};

// The start of either program: the application object named after the
// program, the window icon, and the event loop that ends when the window
// is closed.
class FormApplication : public QApplication
{
    Q_OBJECT

public:
    FormApplication(int &argc, char **argv, const ProgramInfo &program);

    int run(QWidget &window);
};
