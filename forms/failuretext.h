#pragma once

#include <string_view>

// The French texts of the forms layer, with no toolkit: what the message
// box says, above the error's own words, when a handler fails or the window
// cannot be built; and what a page says whose program cannot start at all.
// They are here, not among the programs' texts in notes/texts.h, because
// this layer shows them and knows nothing of notes.
namespace failuretext {

inline constexpr std::string_view failure = "Le programme a rencontré une erreur et va se fermer.";

// Made into the web page at build time, hidden, and shown by the page itself
// where the program's script cannot run (no WebAssembly, a script that fails).
inline constexpr std::string_view cannotStart = "Le programme ne peut pas démarrer dans ce navigateur.";

} // namespace failuretext
