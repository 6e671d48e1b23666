#include "formapplication.h"

#include <QIcon>
#include <QWidget>

FormApplication::FormApplication(int &argc, char **argv, const ProgramInfo &program)
    : QApplication(argc, argv)
{
    setApplicationName(QString::fromLatin1(program.name));
    setApplicationVersion(QString::fromLatin1(program.version));
    // Wayland compositors find the window's icon and name through this.
    setDesktopFileName(QString::fromLatin1(program.appId));
    QIcon icon;
    icon.addFile(QStringLiteral(":/pictures/icon16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/pictures/icon32.png"), QSize(32, 32));
    setWindowIcon(icon);
}

int FormApplication::run(QWidget &window)
{
    window.show();
    return exec();
}
