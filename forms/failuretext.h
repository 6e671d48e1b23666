#pragma once

#include <string_view>

// The one French text of the forms layer, with no toolkit: what the message
// box says, above the error's own words, when a handler fails or the window
// cannot be built. It is here, not among the programs' texts in
// notes/texts.h, because this layer shows it and knows nothing of notes.
namespace failuretext {

inline constexpr std::string_view failure = "Le programme a rencontré une erreur et va se fermer.";

} // namespace failuretext
