#pragma once

#include "formdescription.h"
#include "winhandle.h"

#include <utility>
#include <vector>

// The fonts a window's controls are drawn with at one DPI: one for each
// font the description names, made when first asked for. A window that
// changes DPI makes a new set and gives it to its controls before the old
// one goes, so that no control ever holds a font that no longer exists.
class FormFonts
{
public:
    explicit FormFonts(UINT dpi = 96);

    HFONT font(const FontDescription &description);

private:
    UINT m_dpi;
    std::vector<std::pair<FontDescription, winhandle::Font>> m_fonts;
};
