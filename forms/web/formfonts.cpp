#include "formfonts.h"

std::string cssFont(const FontSpec &spec)
{
    // CSS points are 1/72 of a CSS inch of 96 pixels: the size the desktop
    // draws at 96 dpi.
    return "font-family: \"" + std::string(spec.face)
           + "\", \"Liberation Sans\", Arial, Helvetica, sans-serif; font-size: " + std::to_string(spec.points)
           + "pt; font-weight: " + std::to_string(spec.weight) + ";";
}
