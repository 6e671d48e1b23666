#include "formfonts.h"

#include "qtext.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// A family that is not installed still costs Qt a fallback list of its own
// (a font sort by fontconfig) and engines for it, for every font that names
// it. Whether the layout's face is there is asked once per run: every
// control names the same one. Qt matches a listed family by the names in its
// font database, as families() gives them; QFontDatabase::hasFamily would
// also count a fontconfig alias of the name, which Qt's matching does not
// follow for a face listed before installed ones, and resolving it runs
// every substitution rule of fontconfig's (about 1 M instructions at start).
bool isInstalled(const QString &family)
{
    const auto lookUp = [](const QString &name) {
        return QFontDatabase::families().contains(name, Qt::CaseInsensitive);
    };
    static const QString asked = family;
    static const bool installed = lookUp(family);
    return family == asked ? installed : lookUp(family);
}

} // namespace

QFont formFont(const FontDescription &description)
{
    QStringList families;
    for (const std::string_view fallback : fallbackFaces)
        families << qtext(fallback);
    families << QStringLiteral("sans-serif");
    if (const QString face = qtext(description.face); isInstalled(face))
        families.prepend(face);
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(description.points);
    // Qt 6 weighs fonts on the same 100 to 900 scale.
    font.setWeight(static_cast<QFont::Weight>(description.weight));
    return font;
}
