#include "formfonts.h"

#include <QStringList>

QFont formFont(FontRole role)
{
    static const QStringList families{
        QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
        QStringLiteral("Helvetica"), QStringLiteral("sans-serif")};

    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    switch (role) {
    case FontRole::Default:
        font.setPointSize(8);
        break;
    case FontRole::Count:
        font.setPointSize(24);
        break;
    case FontRole::Prompt:
        font.setPointSize(12);
        font.setWeight(QFont::Bold);
        break;
    }
    return font;
}
