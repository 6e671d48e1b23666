#include "builtinpictures.h"

#include "formdescription.h"

#include <algorithm>
#include <string_view>

namespace builtinpictures {

namespace {

std::string base64(std::span<const unsigned char> bytes)
{
    static constexpr std::string_view digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Written in place, with no call in the loop: each call that may throw
    // goes through JavaScript in a build with exceptions, some 10 ms for the
    // pictures at start when the text was appended to.
    std::string text((bytes.size() + 2) / 3 * 4, '=');
    char *out = text.data();
    for (std::size_t i = 0; i < bytes.size(); i += 3, out += 4) {
        const std::size_t left = bytes.size() - i;
        const unsigned group = bytes[i] << 16 | (left > 1 ? bytes[i + 1] << 8 : 0) | (left > 2 ? bytes[i + 2] : 0);
        out[0] = digits[group >> 18 & 63];
        out[1] = digits[group >> 12 & 63];
        if (left > 1)
            out[2] = digits[group >> 6 & 63];
        if (left > 2)
            out[3] = digits[group & 63];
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
