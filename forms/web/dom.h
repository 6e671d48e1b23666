#pragma once

#include <emscripten/val.h>

#include <string>
#include <string_view>

// The few things the web window asks of the page's document, from C++:
// elements made, given attributes and text, and put in place. Text crosses
// as UTF-8 both ways.
namespace dom {

emscripten::val document();

// A new element of that tag, not yet in the page.
emscripten::val element(std::string_view tag);

void setAttribute(const emscripten::val &element, std::string_view name, std::string_view value);

// The element's text, as plain text: never read as markup.
void setText(emscripten::val element, std::string_view text);
std::string text(const emscripten::val &element);

void append(const emscripten::val &parent, const emscripten::val &child);

} // namespace dom
