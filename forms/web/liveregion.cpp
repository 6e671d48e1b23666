#include "liveregion.h"

#include "dom.h"

using emscripten::val;

LiveRegion::LiveRegion(const val &parent)
    : m_region(dom::element("div", "announcements"))
{
    dom::setAttribute(m_region, "class", "announcements");
    dom::setAttribute(m_region, "aria-live", "polite");
    dom::setAttribute(m_region, "aria-atomic", "true");
    dom::append(parent, m_region);
}

LiveRegion::~LiveRegion() { m_region.call<void>("remove"); }

void LiveRegion::say(std::string_view text)
{
    // A node added is what screen readers hear; the text of one changed to
    // the same text would be no change at all. Orca (43 at least) also
    // drops a live region's text that is the same as the last one it was
    // given: a sentence said again ends, every other time, in a no-break
    // space, which Orca strips before speaking.
    m_marked = text == m_last && !m_marked;
    m_last = text;
    std::string said(text);
    if (m_marked)
        said += "\u00a0";
    val line = dom::element("p");
    dom::setText(line, said);
    m_region.call<void>("replaceChildren", line);
}
