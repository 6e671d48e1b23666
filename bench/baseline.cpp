// The least any Qt Widgets window costs: the same sixteen widgets at the
// same places as the programs' windows, with Qt's default font and no
// pictures, resources or rules. The start-up benchmark measures the
// programs against it.

#include "layoutpixels.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <string_view>

namespace {

// What each control shows at start.
const char *startText(std::string_view name)
{
    if (name == "BoutonRetrait")
        return "Ok";
    if (name.starts_with("LabelPile"))
        return "20";
    return name == "Label1" ? "Combien voulez-vous rétirer?" : "";
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Banque TALVO"));
    window.resize(layoutpixels::clientWidth, layoutpixels::clientHeight);
    for (const layoutpixels::Place &place : layoutpixels::controls) {
        const QString text = QString::fromUtf8(startText(place.till));
        QWidget *widget = nullptr;
        switch (place.kind) {
        case layoutpixels::Kind::Button:
            widget = new QPushButton(text, &window);
            break;
        case layoutpixels::Kind::Box:
            widget = new QLineEdit(&window);
            break;
        case layoutpixels::Kind::Label:
        case layoutpixels::Kind::Picture:
            widget = new QLabel(text, &window);
            break;
        }
        widget->setGeometry(place.left, place.top, place.width, place.height);
    }
    window.show();
    return app.exec();
}
