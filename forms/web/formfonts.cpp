#include "formfonts.h"

std::string cssFont(const FontDescription &description)
{
    // CSS points are 1/72 of a CSS inch of 96 pixels: the size the desktop
    // draws at 96 dpi.
    std::string families = "\"" + std::string(description.face) + "\"";
    for (const std::string_view fallback : fallbackFaces)
        families += ", \"" + std::string(fallback) + "\"";
    return "font-family: " + families + ", sans-serif; font-size: " + std::to_string(description.points)
           + "pt; font-weight: " + std::to_string(description.weight) + ";";
}
