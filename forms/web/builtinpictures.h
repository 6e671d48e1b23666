#pragma once

#include <span>
#include <string>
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

// A data: address of the picture of that name, at twice its size when
// `twice`; empty when there is none. A data: address is read in the page's
// own process, where a blob: one is registered with the browser first, a
// round trip for each picture at start.
std::string url(std::string_view name, bool twice);

} // namespace builtinpictures
