#pragma once

#include "notevalues.h"

#include <array>
#include <string>
#include <string_view>

// Notes as a screen reader says them, in French: "1 billet de 100 euros",
// "2 billets de 20 euros".
namespace notetext {

// "billet" for 0 or 1, "billets" from 2.
std::string notes(Amount count, Amount value);

// The values with a count, in the order of noteValues, joined by ", ";
// "Aucun billet" when every count is 0.
std::string notesPaid(const NoteCounts &counts);

// Every value, a count of 0 included: "19 billets de 100 euros, ...".
std::string everyNote(const NoteCounts &counts);

} // namespace notetext
