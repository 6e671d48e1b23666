/*
 * Turns a font description into a GDI font at one fixed DPI, searching the fonts already made
 * before it creates and keeps another.
 */
#include "formfonts.h"

#include "wintext.h"

#include <algorithm>
#include <stdexcept>
#include <string>

FormFonts::FormFonts(UINT dpi)
    : m_dpi(dpi)
{
}

HFONT FormFonts::font(const FontDescription &description)
{
    const auto it = std::find_if(m_fonts.begin(), m_fonts.end(),
                                 [&description](const auto &font) { return font.first == description; });
    if (it != m_fonts.end())
        return it->second.get();
    // "MS Sans Serif" is a bitmap font, exact at 96 dpi only; above, its
    // scalable TrueType twin of the same design.
    const std::wstring face =
        m_dpi > 96 && description.face == "MS Sans Serif" ? L"Microsoft Sans Serif" : wintext::widen(description.face);
    // A negative height asks for the character height, without internal leading. MulDiv rounds to
    // the nearest pixel: 8 points at 96 dpi are 768 / 72, so -11.
    const HFONT font = CreateFontW(-MulDiv(description.points, static_cast<int>(m_dpi), 72), 0, 0, 0,
                                   description.weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face.c_str());
    if (!font)
        throw std::runtime_error("cannot create the font " + std::string(description.face));
    // The set owns the font; the caller borrows the handle, must not delete it, and may use it
    // only while this entry lives.
    m_fonts.emplace_back(description, winhandle::Font(font));
    return font;
}
