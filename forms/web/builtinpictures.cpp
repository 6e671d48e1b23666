#include "builtinpictures.h"

#include "formspec.h"

#include <algorithm>
#include <string_view>

namespace builtinpictures {

namespace {

std::string base64(std::span<const unsigned char> bytes)
{
    static constexpr std::string_view digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        const unsigned group = bytes[i] << 16 | (left > 1 ? bytes[i + 1] << 8 : 0) | (left > 2 ? bytes[i + 2] : 0);
        text += digits[group >> 18 & 63];
        text += digits[group >> 12 & 63];
        text += left > 1 ? digits[group >> 6 & 63] : '=';
        text += left > 2 ? digits[group & 63] : '=';
    }
    return text;
}

} // namespace

std::string url(std::string_view name, bool twice)
{
    const std::string wanted = std::string(name) + std::string(twice ? twiceSizeSuffix : "");
    const auto pictures = all();
    const auto picture =
        std::find_if(pictures.begin(), pictures.end(), [&wanted](const Picture &p) { return p.name == wanted; });
    if (picture == pictures.end())
        return {};
    return "data:image/jpeg;base64," + base64(picture->bytes);
}

} // namespace builtinpictures
