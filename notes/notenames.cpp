/*
 * Builds the control names and screen-reader texts of the notes by putting each value from the
 * note table between two fixed pieces. The first call to an accessor builds the whole set; later
 * calls return views into those same strings, which nothing changes afterwards.
 */
#include "notenames.h"

#include "amounttext.h"
#include "notevalues.h"
#include "texts.h"

#include <string>

namespace notenames {

namespace {

// Each note's value between `before` and `after`.
NoteTexts aroundValues(std::string_view before, std::string_view after)
{
    NoteTexts names;
    // Index i follows the note table, so a place means the same note in each set: with paidLabel,
    // place 2 gives "Billets de 20 euros payés".
    for (std::size_t i = 0; i < notes.size(); ++i)
        names[i] = std::string(before) + amount::toText(notes[i].value) + std::string(after);
    return names;
}

NoteTexts aroundValues(const texts::AroundValue &text) { return aroundValues(text.before, text.after); }

// Every name and text of every note, made once, on the first ask.
struct NoteNames
{
    NoteTexts pictureControl = aroundValues("Image", "");
    NoteTexts paidControl = aroundValues("Label", "");
    NoteTexts leftControl = aroundValues("LabelPile", "");
    NoteTexts pictureText = aroundValues(texts::pictureName);
    NoteTexts paidText = aroundValues(texts::paidLabel);
    NoteTexts leftText = aroundValues(texts::leftLabel);
    NoteTexts countText = aroundValues(texts::countLabel);
};

const NoteNames &noteNames()
{
    // Built on first use and const from then on, which keeps the returned views valid; C++ makes
    // this initialization safe when threads race to it.
    static const NoteNames names;
    return names;
}

} // namespace

// As in the accessors below, at() checks the place: with four notes, 4 throws std::out_of_range.
std::string_view pictureControl(std::size_t note) { return noteNames().pictureControl.at(note); }
std::string_view paidControl(std::size_t note) { return noteNames().paidControl.at(note); }
std::string_view leftControl(std::size_t note) { return noteNames().leftControl.at(note); }
std::string_view pictureText(std::size_t note) { return noteNames().pictureText.at(note); }
std::string_view paidText(std::size_t note) { return noteNames().paidText.at(note); }
std::string_view leftText(std::size_t note) { return noteNames().leftText.at(note); }
std::string_view countText(std::size_t note) { return noteNames().countText.at(note); }

} // namespace notenames
