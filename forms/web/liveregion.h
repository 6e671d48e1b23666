#pragma once

#include <emscripten/val.h>

#include <string>
#include <string_view>

// What the window says to a screen reader: a polite live region beside the
// form, seen by no one. Each announcement puts a new paragraph in it in
// place of the last, and a sentence said again differs from the one before
// by a no-break space at its end, so that the same sentence twice is heard
// twice; nothing takes the focus.
class LiveRegion
{
public:
    explicit LiveRegion(const emscripten::val &parent);
    LiveRegion(const LiveRegion &) = delete;
    LiveRegion &operator=(const LiveRegion &) = delete;
    // Takes the region out of the page.
    ~LiveRegion();

    void say(std::string_view text);

private:
    emscripten::val m_region;
    std::string m_last;
    bool m_marked = false;
};
