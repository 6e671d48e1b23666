#pragma once

#include <string>
#include <string_view>

// The note pictures of the web edition. The program carries only their
// names (picturenames.h): the pictures themselves are in the page's HTML,
// as WebP data: addresses the build makes from the committed JPEGs
// (platform.cmake), put on the form's images when the page is made
// (forms/web/prerender.js hands them to the window). Nothing is fetched:
// the page works from disk as from any server.
namespace builtinpictures {

// The picture's data: address, at twice its size when `twice`, where the
// page is being made at build time; empty in the browser, where the page's
// images already show it.
std::string url(std::string_view name, bool twice);

} // namespace builtinpictures
