/*
 * Turns each request into one call or property access on the page's own objects, copying views
 * into std::string, which Embind converts to JavaScript strings.
 */
#include "dom.h"

using emscripten::val;

namespace dom {

val document() { return val::global("document"); }

val element(std::string_view tag) { return document().call<val>("createElement", std::string(tag)); }

void setAttribute(const val &element, std::string_view name, std::string_view value)
{
    element.call<void>("setAttribute", std::string(name), std::string(value));
}

// The copied val still refers to the same element; its former children are replaced.
void setText(val element, std::string_view text) { element.set("textContent", std::string(text)); }

std::string text(const val &element) { return element["textContent"].as<std::string>(); }

void append(const val &parent, const val &child) { parent.call<void>("appendChild", child); }

} // namespace dom
