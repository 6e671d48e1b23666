#pragma once

#include <cstddef>
#include <string_view>

// The names and texts of each note's controls, made of its value in the
// note table (notevalues.h) the first time they are asked for and kept for
// the program's life, since a window's description only points at them.
// `note` is a place in the table, largest first.
namespace notenames {

// The till's controls: "Image100", "Label100" (the count paid) and
// "LabelPile100" (the count left).
std::string_view pictureControl(std::size_t note);
std::string_view paidControl(std::size_t note);
std::string_view leftControl(std::size_t note);

// What a screen reader names them by, from texts.h: "Billet de 100 euros",
// "Billets de 100 euros payés", "Billets de 100 euros restants"; and the
// breakdown's counts, "Billets de 100 euros".
std::string_view pictureText(std::size_t note);
std::string_view paidText(std::size_t note);
std::string_view leftText(std::size_t note);
std::string_view countText(std::size_t note);

} // namespace notenames
