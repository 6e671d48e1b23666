#include "formapplication.h"

#include "packedpicture.h"

#include <QIcon>
#include <QPixmap>
#include <QWidget>

FormApplication::FormApplication(int &argc, char **argv, const ProgramInfo &program)
    : QApplication(argc, argv)
{
    setApplicationName(QString::fromLatin1(program.name));
    setApplicationVersion(QString::fromLatin1(program.version));
    // Wayland compositors find the window's icon and name through this.
    setDesktopFileName(QString::fromLatin1(program.appId));
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(packedpicture::load(QStringLiteral(":/pictures/icon16"))));
    icon.addPixmap(QPixmap::fromImage(packedpicture::load(QStringLiteral(":/pictures/icon32"))));
    setWindowIcon(icon);
}

int FormApplication::run(QWidget &window)
{
    window.show();
    return exec();
}
