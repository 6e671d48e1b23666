/*
 * Looks the page's document up afresh on each call; the lookups that may make an element do so
 * only on a null answer, and it has no parent until append().
 */
#include "dom.h"

using emscripten::val;

namespace dom {

val document() { return val::global("document"); }

val element(std::string_view tag) { return document().call<val>("createElement", std::string(tag)); }

val byId(std::string_view id) { return document().call<val>("getElementById", std::string(id)); }

val element(std::string_view tag, std::string_view id)
{
    val existing = byId(id);
    if (!existing.isNull())
        return existing;
    val made = element(tag);
    // getElementById sees only elements in the document, so asking again before this one is put
    // there makes a second.
    setAttribute(made, "id", id);
    return made;
}

val found(std::string_view tag, std::string_view selector)
{
    val existing = document().call<val>("querySelector", std::string(selector));
    return existing.isNull() ? element(tag) : existing;
}

bool inPage(const val &element) { return element["isConnected"].as<bool>(); }

void setAttribute(const val &element, std::string_view name, std::string_view value)
{
    element.call<void>("setAttribute", std::string(name), std::string(value));
}

// Replaces all the element's children.
void setText(val element, std::string_view text) { element.set("textContent", std::string(text)); }

std::string text(const val &element) { return element["textContent"].as<std::string>(); }

void append(const val &parent, const val &child)
{
    // appendChild would move a child already held to the end: A, B would become B, A.
    if (!child["parentNode"].strictlyEquals(parent))
        parent.call<void>("appendChild", child);
}

} // namespace dom
