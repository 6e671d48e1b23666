#pragma once

#include <emscripten/val.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Elements described in C++ and then made in the page all at once, in one
// call: each call from C++ into the page costs far more than the element
// it makes (the value's conversions, the method looked up, the exception
// guard), and a window made call by call took some 15 ms at start. An
// element is known by its number, in the order it was added; nothing is in
// the page until make().
class ElementBatch
{
public:
    // A new element of that tag; its number.
    std::size_t add(std::string_view tag);
    void setAttribute(std::size_t element, std::string_view name, std::string_view value);
    // An attribute that is a data: address of those bytes, of that media
    // type, which the page writes in base64 natively; the bytes must last
    // until make(). A data: address is read in the page's own process,
    // where a blob: one is registered with the browser first, a round trip
    // for each at start.
    void setDataAddress(std::size_t element, std::string_view name, std::string_view mediaType,
                        std::span<const unsigned char> bytes);
    // A property of the element's own, such as an input's value.
    void setProperty(std::size_t element, std::string_view name, std::string_view value);
    // The element's text, as plain text: never read as markup.
    void setText(std::size_t element, std::string_view text);
    // `child` last in `parent`, in the order asked.
    void append(std::size_t parent, std::size_t child);

    // Makes the elements, in the order they were added; the JavaScript
    // array of them, by number.
    emscripten::val make() const;

private:
    struct Element
    {
        std::string tag;
        std::vector<std::string> attributes; // name, value, name, value...
        std::vector<std::string> properties;
        std::vector<std::string> addressNames; // name, media type, name, media type...
        std::vector<std::span<const unsigned char>> addresses;
        bool hasText = false;
        std::string text;
    };

    std::vector<Element> m_elements;
    std::vector<std::size_t> m_appends; // parent, child, parent, child...
};
