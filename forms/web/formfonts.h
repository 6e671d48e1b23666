#pragma once

#include "formdescription.h"

#include <string>

// A control's font as a CSS declaration: the face the layout was drawn with
// first, then the same faces as the desktop edition falls back on
// (fallbackFaces, then any sans-serif), its size in points and its weight.
std::string cssFont(const FontDescription &description);
