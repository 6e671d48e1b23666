/*
 * Loads a picture's bitmaps from the module's resources and paints one into an owner-drawn
 * control. The constructor loads the small bitmap and only looks up the double one, which draw
 * loads when dpi first exceeds 96. Each draw selects its source into a temporary memory DC and
 * copies it to the item's rectangle.
 */
#include "picturebox.h"

#include "formdescription.h"
#include "wintext.h"

namespace {

// A note's bitmap among the resources: "note10", or "note10@2x" for the
// picture at twice the size.
std::wstring bitmapName(std::string_view picture, bool twice)
{
    return wintext::widen(std::string(picture) + std::string(twice ? twiceSizeSuffix : ""));
}

HBITMAP loadBitmap(std::string_view picture, bool twice)
{
    // Zero width and height without LR_DEFAULTSIZE keep the resource's own size, which draw
    // compares with the control's.
    return static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), bitmapName(picture, twice).c_str(), IMAGE_BITMAP,
                                           0, 0, LR_CREATEDIBSECTION));
}

} // namespace

// m_hasTwice reads m_bitmap, so m_bitmap must stay declared before it in the class.
PictureBox::PictureBox(std::string_view picture)
    : m_picture(picture)
    , m_bitmap(loadBitmap(picture, false))
    , m_hasTwice(m_bitmap && FindResourceW(GetModuleHandleW(nullptr), bitmapName(picture, true).c_str(), RT_BITMAP))
{
}

void PictureBox::draw(const DRAWITEMSTRUCT &item, UINT dpi)
{
    if (dpi > 96 && !m_bitmap2x)
        m_bitmap2x.reset(loadBitmap(m_picture, true));
    // A failed load leaves m_bitmap2x null: the small bitmap stands in, and the next draw above 96
    // dpi tries again.
    const HBITMAP source = dpi > 96 && m_bitmap2x ? m_bitmap2x.get() : m_bitmap.get();
    BITMAP size{};
    GetObjectW(source, sizeof size, &size);
    const int width = item.rcItem.right - item.rcItem.left;
    const int height = item.rcItem.bottom - item.rcItem.top;
    const winhandle::MemoryDc pixels(CreateCompatibleDC(item.hDC));
    const HGDIOBJ previous = SelectObject(pixels.get(), source);
    if (size.bmWidth == width && size.bmHeight == height) {
        BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, width, height, pixels.get(), 0, 0, SRCCOPY);
    } else {
        SetStretchBltMode(item.hDC, HALFTONE);
        // HALFTONE needs the brush origin set again after the mode, or the brush can be
        // misaligned.
        SetBrushOrgEx(item.hDC, 0, 0, nullptr);
        StretchBlt(item.hDC, item.rcItem.left, item.rcItem.top, width, height, pixels.get(), 0, 0, size.bmWidth,
                   size.bmHeight, SRCCOPY);
    }
    // A bitmap can be selected into only one DC at a time, so it is released before the memory DC
    // goes.
    SelectObject(pixels.get(), previous);
}
