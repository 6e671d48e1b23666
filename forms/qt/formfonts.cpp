#include "formfonts.h"

#include "qtext.h"

#include <QStringList>

QFont formFont(const FontSpec &spec)
{
    QFont font;
    font.setFamilies({qtext(spec.face), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Helvetica"), QStringLiteral("sans-serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(spec.points);
    // Qt 6 weighs fonts on the same 100 to 900 scale.
    font.setWeight(static_cast<QFont::Weight>(spec.weight));
    return font;
}
