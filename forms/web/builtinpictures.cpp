#include "builtinpictures.h"

#include "formspec.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace builtinpictures {

std::span<const unsigned char> jpeg(std::string_view name, bool twice)
{
    const std::string wanted = std::string(name) + std::string(twice ? twiceSizeSuffix : "");
    const auto pictures = all();
    const auto picture =
        std::find_if(pictures.begin(), pictures.end(), [&wanted](const Picture &p) { return p.name == wanted; });
    if (picture == pictures.end())
        return {};
    return picture->bytes;
}

} // namespace builtinpictures
