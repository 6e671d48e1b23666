#pragma once

#include "formdescription.h"

#include <QFont>

// The font a control's description asks for. Fonts are asked for by a list
// of families: the face the layout was drawn with first, where it is
// installed, then families with close metrics that a Linux desktop has, then
// whatever sans-serif font there is.
QFont formFont(const FontDescription &description);
