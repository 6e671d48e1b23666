#pragma once

#include <QApplication>

#include <memory>

class QWidget;

// The start of either program: the application object named after the
// program, the window icon, and the event loop that ends when the window
// is closed.
class FormApplication : public QApplication
{
    Q_OBJECT

public:
    FormApplication(int &argc, char **argv, const char *programName);

    int run(QWidget &window);
};
