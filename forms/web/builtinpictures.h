#pragma once

#include <span>
#include <string>
#include <string_view>

// The note pictures of the web edition. The program carries only their
// names: the pictures themselves are in the page's HTML, as WebP data:
// addresses the build makes from the committed JPEGs (platform.cmake), put
// on the form's images when the page is made (forms/web/prerender.js hands
// them to the window). Nothing is fetched: the page works from disk as from
// any server.
namespace builtinpictures {

// Every picture's name, each at its own size ("note10") and at twice that
// ("note10@2x"); the build writes the table (embedpictures.cmake).
std::span<const std::string_view> names();

// Whether the build has the picture of that name at both sizes: the shared
// refusal of a window whose picture is missing.
bool has(std::string_view name);

// The picture's data: address, at twice its size when `twice`, where the
// page is being made at build time; empty in the browser, where the page's
// images already show it.
std::string url(std::string_view name, bool twice);

} // namespace builtinpictures
