#include "form1.h"

#include "breakdown.h"
#include "notelayout.h"
#include "notenames.h"

#include <string>
#include <vector>

namespace {

// This window's own names for each note's controls, numbered from `first`
// by the note's place in the table: "Image1" for the first note's picture
// and "Label2" for its count (Label1 is the prompt); made once, since the
// window's description only points at them.
NoteTexts numbered(std::string_view name, std::size_t first)
{
    NoteTexts names;
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = std::string(name) + std::to_string(first + i);
    return names;
}

const NoteTexts &pictureControls()
{
    static const NoteTexts names = numbered("Image", 1);
    return names;
}

const NoteTexts &countControls()
{
    static const NoteTexts names = numbered("Label", 2);
    return names;
}

// This window is the till's, less the till: each control takes its
// counterpart's place, size, tab index, font and caption, in the till's
// order (each kind of a note's controls together, the smallest note's
// first).
const FormDescription &breakdownLayout()
{
    static const FormDescription layout = [] {
        std::vector<Counterpart> controls{{"Command1", "BoutonRetrait"}, {"Text1", "TextRetrait"}};
        for (std::size_t i = notes.size(); i-- > 0;)
            controls.push_back({countControls()[i], notenames::paidControl(i), notenames::countText(i)});
        for (std::size_t i = notes.size(); i-- > 0;)
            controls.push_back({pictureControls()[i], notenames::pictureControl(i)});
        controls.push_back({"Label1", "Label1"});
        return deriveForm(noteLayout(), controls);
    }();
    return layout;
}

} // namespace

namespace splitdesk {

Form1::Form1()
    : Form(breakdownLayout())
{
    onClick("Command1", [this] { breakDown(); });
}

void Form1::breakDown() { showBreakdown(breakdown::split(text("Text1"))); }

void Form1::showBreakdown(const Breakdown &result)
{
    if (result.boxText)
        setText("Text1", *result.boxText);
    for (std::size_t i = 0; i < result.counts.size(); ++i)
        setText(countControls()[i], result.counts[i]);
    if (!result.converted)
        beep();
    announce(result.announcement);
}

} // namespace splitdesk
