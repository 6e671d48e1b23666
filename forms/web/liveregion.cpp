#include "liveregion.h"

#include "dom.h"

using emscripten::val;

LiveRegion::LiveRegion(const val &parent)
    : m_region(dom::element("div"))
{
    dom::setAttribute(m_region, "id", "announcements");
    dom::setAttribute(m_region, "class", "announcements");
    dom::setAttribute(m_region, "aria-live", "polite");
    dom::setAttribute(m_region, "aria-atomic", "true");
    dom::append(parent, m_region);
}

LiveRegion::~LiveRegion() { m_region.call<void>("remove"); }

void LiveRegion::say(std::string_view text)
{
    // A node added is what screen readers hear; the text of one changed to
    // the same text would be no change at all.
    val line = dom::element("p");
    dom::setText(line, text);
    m_region.call<void>("replaceChildren", line);
}
