#include "builtinpictures.h"

#include "formdescription.h"

#include <emscripten/val.h>

#include <algorithm>

using emscripten::val;

namespace builtinpictures {

namespace {

std::string sized(std::string_view name, bool twice)
{
    return std::string(name) + std::string(twice ? twiceSizeSuffix : "");
}

bool named(const std::string &wanted)
{
    const auto all = names();
    return std::find(all.begin(), all.end(), wanted) != all.end();
}

} // namespace

bool has(std::string_view name) { return named(sized(name, false)) && named(sized(name, true)); }

std::string url(std::string_view name, bool twice)
{
    // The table the page maker gives the program while it makes the page.
    const val pictures = val::global("talvoPictures");
    if (pictures.isUndefined())
        return {};
    const val address = pictures[sized(name, twice)];
    return address.isString() ? address.as<std::string>() : std::string();
}

} // namespace builtinpictures
