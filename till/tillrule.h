#pragma once

#include "till.h"

#include <string>
#include <string_view>

// What the till window shows after Fill or a withdrawal, as plain strings:
// the notes paid and the notes left in the order of noteValues, and the
// message; and what a screen reader says of it, in one sentence. The rule
// knows no window; the window copies these into its labels.
struct TillCaptions
{
    NoteTexts paid;
    std::string message;
    NoteTexts left;
    std::string announcement;
};

struct Withdrawal
{
    Till till;
    TillCaptions captions;
};

namespace tillrule {

// A full till and its notes-left captions; nothing paid, no message.
Withdrawal fill();

// Pays the amount typed, rounded toward zero to a multiple of ten, out of the
// till: exactly that amount, with as many notes of 100 as can be, then of 50,
// then of 20, or nothing at all. A negative amount pays nothing. Text that
// is not an amount, an amount above the till's total and an amount the notes
// left cannot make up are refused with a message and leave the till as it is.
Withdrawal withdraw(const Till &till, std::string_view amountText);

} // namespace tillrule
