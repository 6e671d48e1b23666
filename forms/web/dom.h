#pragma once

#include <emscripten/val.h>

#include <string>
#include <string_view>

// The few things the web window asks of the page's document, from C++:
// elements made, given attributes and text, and put in place. Text crosses
// as UTF-8 both ways. The page may already hold the window's elements, made
// at build time by this same code (forms/web/prerender.js): an element with
// an id is then the page's own, taken over, and putting it where it already
// is leaves it alone (a box the user is typing in keeps its focus).
namespace dom {

emscripten::val document();

// A new element of that tag, not yet in the page.
emscripten::val element(std::string_view tag);
// The page's element of that id where it has one, else a new element of
// that tag with that id, not yet in the page.
emscripten::val element(std::string_view tag, std::string_view id);
// The page's element of that id, or null.
emscripten::val byId(std::string_view id);
// The page's first element the CSS selector matches, else a new element of
// that tag.
emscripten::val found(std::string_view tag, std::string_view selector);
// Whether the element is in the page: made before the program ran.
bool inPage(const emscripten::val &element);

void setAttribute(const emscripten::val &element, std::string_view name, std::string_view value);

// The element's text, as plain text: never read as markup.
void setText(emscripten::val element, std::string_view text);
std::string text(const emscripten::val &element);

// Puts the child last in the parent, unless the parent holds it already.
void append(const emscripten::val &parent, const emscripten::val &child);

} // namespace dom
