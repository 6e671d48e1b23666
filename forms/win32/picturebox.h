#pragma once

#include "winhandle.h"

#include <string>
#include <string_view>

// A note's picture, drawn by the window into an owner-drawn STATIC control:
// at 96 dpi its own pixels, one to one; above, the picture at twice the
// size, one to one at 192 dpi and scaled down with halftone in between,
// never the small one blown up. Both are bitmaps among the program's
// resources; the one at twice the size is read when a screen first asks
// for it.
class PictureBox
{
public:
    explicit PictureBox(std::string_view picture);

    // Whether either bitmap is missing from the resources: nothing to draw.
    bool isNull() const { return !m_bitmap || !m_hasTwice; }

    void draw(const DRAWITEMSTRUCT &item, UINT dpi);

private:
    std::string m_picture;
    winhandle::Bitmap m_bitmap;
    winhandle::Bitmap m_bitmap2x;
    bool m_hasTwice = false;
};
