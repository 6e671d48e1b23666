#include "builtinpictures.h"

#include "formdescription.h"

#include <emscripten/val.h>

using emscripten::val;

std::string builtinpictures::url(std::string_view name, bool twice)
{
    // The table the page maker gives the program while it makes the page.
    const val pictures = val::global("talvoPictures");
    if (pictures.isUndefined())
        return {};
    const val address = pictures[std::string(name) + std::string(twice ? twiceSizeSuffix : "")];
    return address.isString() ? address.as<std::string>() : std::string();
}
