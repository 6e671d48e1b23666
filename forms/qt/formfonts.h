#pragma once

#include "formspec.h"

#include <QFont>

// Fonts are asked for by a list of families: the Windows system font the
// layout was drawn with first, then families with close metrics that a Linux
// desktop has, then whatever sans-serif font there is.
QFont formFont(FontRole role);
