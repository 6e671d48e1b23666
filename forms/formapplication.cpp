#include "formapplication.h"

#include <QIcon>
#include <QWidget>

FormApplication::FormApplication(int &argc, char **argv, const char *programName)
    : QApplication(argc, argv)
{
    setApplicationName(QString::fromLatin1(programName));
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
