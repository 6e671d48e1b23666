#pragma once

#include <span>
#include <string_view>

// The note pictures the build embeds in the program: the committed JPEGs,
// each at its own size ("note10") and at twice that ("note10@2x"), turned
// into addresses that the page's images show. Nothing is fetched: the page
// works from disk as from any server.
namespace builtinpictures {

struct Picture
{
    std::string_view name;
    std::span<const unsigned char> bytes;
};

// Every embedded picture; the build writes the table (embedpictures.cmake).
std::span<const Picture> all();

// The JPEG of the picture of that name, at twice its size when `twice`;
// empty when there is none.
std::span<const unsigned char> jpeg(std::string_view name, bool twice);

} // namespace builtinpictures
