#include "builtinpictures.h"

#include <emscripten/val.h>

#include <algorithm>
#include <map>

using emscripten::val;

namespace builtinpictures {

std::string url(std::string_view name, bool twice)
{
    const std::string wanted = std::string(name) + (twice ? "@2x" : "");
    // Each address keeps its copy of the bytes alive for as long as the page
    // is open, so it is made once.
    static std::map<std::string, std::string> made;
    if (const auto it = made.find(wanted); it != made.end())
        return it->second;

    const auto pictures = all();
    const auto picture =
        std::find_if(pictures.begin(), pictures.end(), [&wanted](const Picture &p) { return p.name == wanted; });
    if (picture == pictures.end())
        return {};
    // The Blob copies the bytes out of the WebAssembly memory.
    val parts = val::array();
    parts.call<void>("push", val(emscripten::typed_memory_view(picture->bytes.size(), picture->bytes.data())));
    val options = val::object();
    options.set("type", std::string("image/jpeg"));
    const val blob = val::global("Blob").new_(parts, options);
    return made[wanted] = val::global("URL").call<std::string>("createObjectURL", blob);
}

} // namespace builtinpictures
