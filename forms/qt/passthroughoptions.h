#pragma once

#include <array>
#include <string_view>

// Qt's own command-line options that the programs let pass, each with one
// value: Qt reads them before the program does. A desktop session that
// restores its programs after a log-out starts them with -session and the
// id it saved (Qt takes either dash form); Qt reads it and the window simply
// opens. The start and tst_commandline both read this list.
inline constexpr std::array<std::string_view, 4> qtPassThroughOptions{"-platform", "-display", "-session", "--session"};
