#pragma once

#include <string_view>

// Every French text that either program shows or has a screen reader say,
// one a line, with no toolkit: the window's captions and the names of its
// controls, the till's messages, and the pieces the rules assemble their
// sentences from ("2 billets de 20 euros"), kept as the pieces they are.
// The one text of the forms layer, the failure message box, is in
// forms/failuretext.h: that layer shows it and knows nothing of notes.
namespace texts {

// The window.
inline constexpr std::string_view windowCaption = "Banque TALVO";          // both windows' title bar
inline constexpr std::string_view prompt = "Combien voulez-vous rétirer?"; // the label above the box
inline constexpr std::string_view okButton = "Ok";                         // the button beside the box

// What a screen reader names each note's controls by, a text before the
// note's value and one after it: its picture ("Billet de 10 euros"), the
// till's counts paid under the pictures and left at the bottom ("Billets de
// 10 euros payés", "Billets de 10 euros restants"), and the breakdown's
// counts under the pictures ("Billets de 10 euros").
struct AroundValue
{
    std::string_view before;
    std::string_view after;
};
inline constexpr AroundValue pictureName{"Billet de ", " euros"};
inline constexpr AroundValue paidLabel{"Billets de ", " euros payés"};
inline constexpr AroundValue leftLabel{"Billets de ", " euros restants"};
inline constexpr AroundValue countLabel{"Billets de ", " euros"};

// What a screen reader says the message beside the button is.
inline constexpr std::string_view messageLabel = "Message";

// What either window says of text that is not an amount: the till's
// message, and what a screen reader is told in both.
inline constexpr std::string_view invalidAmount = "Montant invalide";

// The till's messages; the first two are followed by an amount.
inline constexpr std::string_view rounded = "Valeur arrondi à "; // the amount paid, when not the one typed
inline constexpr std::string_view notEnough = "Pas assez d'argent en caisse : maximum "; // the till's total
inline constexpr std::string_view unavailable = "Montant non disponible avec les billets en caisse";

// The pieces of "1 billet de 100 euros, 2 billets de 20 euros", said of
// the notes paid and left: a count, "billet de" or "billets de", a value,
// "euros", and a comma between notes; "Aucun billet" when nothing is paid.
inline constexpr std::string_view oneNote = " billet de ";       // after a count of 0 or 1
inline constexpr std::string_view severalNotes = " billets de "; // after a count from 2
inline constexpr std::string_view euros = " euros";              // after the value
inline constexpr std::string_view noteSeparator = ", ";          // between two notes
inline constexpr std::string_view noNote = "Aucun billet";       // for no notes at all

// The pieces of what a screen reader is told after a withdrawal: "Valeur
// arrondi à 120. 1 billet de 100 euros, 1 billet de 20 euros. Restent 19
// billets de 100 euros, ...", the message and its stop only when there is
// a message.
inline constexpr std::string_view messageEnd = ". ";        // after the message
inline constexpr std::string_view notesLeft = ". Restent "; // between the notes paid and the notes left

// The pieces of what a screen reader is told after a breakdown: "Montant
// 120 : 1 billet de 100 euros, 1 billet de 20 euros".
inline constexpr std::string_view amountSaid = "Montant "; // before the amount split
inline constexpr std::string_view amountNotes = " : ";     // between the amount and its notes

} // namespace texts
