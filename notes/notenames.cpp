#include "notenames.h"

#include "amounttext.h"
#include "notevalues.h"
#include "texts.h"

#include <array>
#include <string>

namespace notenames {

namespace {

using Names = std::array<std::string, notes.size()>;

// Each note's value between `before` and `after`.
Names aroundValues(std::string_view before, std::string_view after)
{
    Names names;
    for (std::size_t i = 0; i < notes.size(); ++i)
        names[i] = std::string(before) + amount::toText(notes[i].value) + std::string(after);
    return names;
}

Names aroundValues(const texts::AroundValue &text) { return aroundValues(text.before, text.after); }

} // namespace

std::string_view pictureControl(std::size_t note)
{
    static const Names names = aroundValues("Image", "");
    return names.at(note);
}

std::string_view paidControl(std::size_t note)
{
    static const Names names = aroundValues("Label", "");
    return names.at(note);
}

std::string_view leftControl(std::size_t note)
{
    static const Names names = aroundValues("LabelPile", "");
    return names.at(note);
}

std::string_view pictureText(std::size_t note)
{
    static const Names names = aroundValues(texts::pictureName);
    return names.at(note);
}

std::string_view paidText(std::size_t note)
{
    static const Names names = aroundValues(texts::paidLabel);
    return names.at(note);
}

std::string_view leftText(std::size_t note)
{
    static const Names names = aroundValues(texts::leftLabel);
    return names.at(note);
}

std::string_view countText(std::size_t note)
{
    static const Names names = aroundValues(texts::countLabel);
    return names.at(note);
}

} // namespace notenames
