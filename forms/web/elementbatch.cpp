/*
 * Collects a tree of page elements in C++ and builds it with a single call into JavaScript,
 * instead of one crossing for each element, attribute and append. The add and set methods only
 * record; make() writes the records as one JSON table, and talvo_make_elements creates the
 * elements from it, joins them and returns them as an array. An element is known throughout by the
 * index that add() gave it, which is also its place in that array.
 */
#include "elementbatch.h"

#include <emscripten/emscripten.h>

#include <cstdint>

using emscripten::val;

// The table as JSON, which the page reads natively: [[tag, [attribute
// names and values], [property names and values], [data: attribute names
// and media types], [their bytes' places and lengths], text or null], ...],
// then the appends as numbers. It is read from memory with its length:
// Emscripten's UTF8ToString looks for its end byte by byte.
// clang-format off
EM_JS(emscripten::EM_VAL, talvo_make_elements, (const char *table, std::size_t length), {
    const bytes = (start, length) => HEAPU8.subarray(start, start + length);
    const base64 = data => {
        if (data.toBase64)
            return data.toBase64();
        let text = "";
        for (let i = 0; i < data.length; i += 8192)
            text += String.fromCharCode.apply(null, data.subarray(i, i + 8192));
        return btoa(text);
    };
    const [described, appends] = JSON.parse(new TextDecoder().decode(bytes(table, length)));
    const elements = described.map(([tag, attributes, properties, addressNames, addresses, text]) => {
        const element = document.createElement(tag);
        for (let i = 0; i < attributes.length; i += 2)
            element.setAttribute(attributes[i], attributes[i + 1]);
        for (let i = 0; i < addressNames.length; i += 2)
            element.setAttribute(addressNames[i], "data:" + addressNames[i + 1] + ";base64,"
                                 + base64(bytes(addresses[i], addresses[i + 1])));
        for (let i = 0; i < properties.length; i += 2)
            element[properties[i]] = properties[i + 1];
        if (text !== null)
            element.textContent = text;
        return element;
    });
    for (let i = 0; i < appends.length; i += 2)
        elements[appends[i]].appendChild(elements[appends[i + 1]]);
    return Emval.toHandle(elements);
});
// clang-format on

#ifdef EM_JS_DEPS
// Newer Emscriptens keep only the library functions asked for.
EM_JS_DEPS(talvo_elementbatch, "$Emval");
#endif

namespace {

// The JSON string of `text`, written in place: in a build with exceptions
// each call in a loop that may throw goes through JavaScript, and the
// pictures' addresses run to tens of thousands of characters.
void appendJson(std::string &out, std::string_view text)
{
    static constexpr std::string_view hex = "0123456789abcdef";
    // Two for the quotes, then each byte's escaped length: a"b takes 2 + 1 + 2 + 1 = 6. This count
    // must agree with the branches of the writing loop, or that loop would miss the end of the
    // space made for it.
    std::size_t size = 2;
    for (const char c : text)
        size += c == '"' || c == '\\' ? 2 : static_cast<unsigned char>(c) < 0x20 ? 6 : 1;
    const std::size_t start = out.size();
    out.resize(start + size);
    // Taken after the resize, which may move the string's memory.
    char *to = out.data() + start;
    *to++ = '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            *to++ = '\\';
            *to++ = c;
        } else if (byte < 0x20) {
            *to++ = '\\';
            *to++ = 'u';
            *to++ = '0';
            *to++ = '0';
            *to++ = hex[byte >> 4];
            *to++ = hex[byte & 15];
        } else {
            *to++ = c;
        }
    }
    *to = '"';
}

void appendJson(std::string &out, const std::vector<std::string> &texts)
{
    out += '[';
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i)
            out += ',';
        appendJson(out, texts[i]);
    }
    out += ']';
}

} // namespace

std::size_t ElementBatch::add(std::string_view tag)
{
    m_elements.push_back(Element{.tag = std::string(tag)});
    // Elements are only ever added at the end here, so an index stays good as the batch grows.
    return m_elements.size() - 1;
}

void ElementBatch::setAttribute(std::size_t element, std::string_view name, std::string_view value)
{
    // Name and value go in as neighbours, since the page walks the list in steps of two. A name
    // given twice keeps the later value.
    m_elements.at(element).attributes.emplace_back(name);
    m_elements.at(element).attributes.emplace_back(value);
}

void ElementBatch::setDataAddress(std::size_t element, std::string_view name, std::string_view mediaType,
                                  std::span<const unsigned char> bytes)
{
    m_elements.at(element).addressNames.emplace_back(name);
    m_elements.at(element).addressNames.emplace_back(mediaType);
    // Only the place and length of the bytes reach the table, so they must stay alive and unmoved
    // until make() has run. Each call adds two strings to one list and, in the table, two numbers
    // to the other, which lets the page read both with the same index.
    m_elements.at(element).addresses.push_back(bytes);
}

void ElementBatch::setProperty(std::size_t element, std::string_view name, std::string_view value)
{
    // Properties are assigned after all attributes, and their values arrive as strings.
    m_elements.at(element).properties.emplace_back(name);
    m_elements.at(element).properties.emplace_back(value);
}

void ElementBatch::setText(std::size_t element, std::string_view text)
{
    // Tells an empty text, which is still assigned, from none at all, which is written as null.
    m_elements.at(element).hasText = true;
    m_elements.at(element).text = text;
}

void ElementBatch::append(std::size_t parent, std::size_t child)
{
    // Called for at()'s range check alone: a bad index throws before anything is recorded, so the
    // list never holds half a pair or an index the page cannot find.
    m_elements.at(parent);
    m_elements.at(child);
    m_appends.push_back(parent);
    m_appends.push_back(child);
}

val ElementBatch::make() const
{
    // A lone div with the text hi gives [[["div",[],[],[],[],"hi"]],[]]. The order of the fields
    // must match the destructuring in talvo_make_elements.
    std::string table = "[[";
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        const Element &element = m_elements[i];
        if (i)
            table += ',';
        table += '[';
        appendJson(table, element.tag);
        table += ',';
        appendJson(table, element.attributes);
        table += ',';
        appendJson(table, element.properties);
        table += ',';
        appendJson(table, element.addressNames);
        table += ",[";
        for (std::size_t j = 0; j < element.addresses.size(); ++j) {
            if (j)
                table += ',';
            // The address is written as a number, which the page uses as an offset into HEAPU8.
            table += std::to_string(reinterpret_cast<std::uintptr_t>(element.addresses[j].data())) + ','
                     + std::to_string(element.addresses[j].size());
        }
        table += "],";
        if (element.hasText)
            appendJson(table, element.text);
        else
            table += "null";
        table += ']';
    }
    table += "],[";
    // The page runs the appends in the order recorded, after every element has its text; setting a
    // text later would remove the children.
    for (std::size_t i = 0; i < m_appends.size(); ++i) {
        if (i)
            table += ',';
        table += std::to_string(m_appends[i]);
    }
    table += "]]";
    // The handle from Emval.toHandle already counts as one reference, which the val takes over and
    // releases. The batch is left unchanged, so another call makes a fresh set of elements.
    return val::take_ownership(talvo_make_elements(table.data(), table.size()));
}
