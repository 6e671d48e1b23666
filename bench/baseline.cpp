// The least any Qt Widgets window costs: the same sixteen widgets at the
// same places as the programs' windows, with Qt's default font and no
// pictures, resources or rules. The start-up benchmark measures the
// programs against it.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {

enum class Kind { Button, Box, Label };

struct Control
{
    Kind kind;
    QRect geometry;
    const char *text;
};

const Control controls[] = {
    {Kind::Button, {224, 64, 57, 41}, "Ok"}, {Kind::Box, {48, 64, 161, 41}, ""},
    {Kind::Label, {560, 280, 25, 17}, "20"}, {Kind::Label, {416, 280, 25, 17}, "20"},
    {Kind::Label, {264, 280, 25, 17}, "20"}, {Kind::Label, {112, 280, 25, 17}, "20"},
    {Kind::Label, {296, 64, 305, 41}, ""},   {Kind::Label, {480, 192, 57, 49}, ""},
    {Kind::Label, {328, 192, 57, 49}, ""},   {Kind::Label, {176, 192, 57, 49}, ""},
    {Kind::Label, {24, 192, 57, 49}, ""},    {Kind::Label, {536, 152, 63, 120}, ""},
    {Kind::Label, {392, 152, 65, 120}, ""},  {Kind::Label, {240, 152, 66, 120}, ""},
    {Kind::Label, {88, 152, 67, 120}, ""},   {Kind::Label, {48, 16, 161, 41}, "Combien voulez-vous rétirer?"},
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Banque TALVO"));
    window.resize(626, 299);
    for (const Control &control : controls) {
        QWidget *widget = nullptr;
        switch (control.kind) {
        case Kind::Button:
            widget = new QPushButton(QString::fromUtf8(control.text), &window);
            break;
        case Kind::Box:
            widget = new QLineEdit(&window);
            break;
        case Kind::Label:
            widget = new QLabel(QString::fromUtf8(control.text), &window);
            break;
        }
        widget->setGeometry(control.geometry);
    }
    window.show();
    return app.exec();
}
