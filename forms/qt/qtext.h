#pragma once

#include <QString>

#include <string_view>

// The layout and the rules hand the Qt layer UTF-8 views.
inline QString qtext(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }
