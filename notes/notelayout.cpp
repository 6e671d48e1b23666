#include "notelayout.h"

#include "notenames.h"
#include "notevalues.h"
#include "texts.h"

#include <algorithm>

namespace {

// Every note's column has the same tops and heights; its lefts and its
// picture's width are the note table's.
constexpr int pictureTop = 2280;
constexpr int pictureHeight = 1800;
constexpr int paidTop = 2880;
constexpr int paidWidth = 855;
constexpr int paidHeight = 735;
constexpr int leftTop = 4200;
constexpr int leftWidth = 375;
constexpr int leftHeight = 255;
// The window ends this far right of the last column's rightmost edge.
constexpr int rightMargin = 405;

constexpr int clientWidth()
{
    int right = 0;
    for (const Note &note : notes)
        right = std::max(
            {right, note.pictureLeft + note.pictureWidth, note.paidLeft + paidWidth, note.leftLeft + leftWidth});
    return right + rightMargin;
}

// The tab indexes after the prompt, the box and "Ok": the counts paid, the
// message, then the counts left, each in the table's order.
constexpr int firstPaidTab = 3;
constexpr int messageTab = firstPaidTab + int(notes.size());
constexpr int firstLeftTab = messageTab + 1;

} // namespace

const FormDescription &noteLayout()
{
    using enum ControlKind;
    // The prompt and the counts stand out from the window's 8-point text.
    constexpr FontDescription countFont{.points = 24};
    constexpr FontDescription promptFont{.points = 12, .weight = 700};
    static const FormDescription layout = [&] {
        FormDescription form{
            .caption = texts::windowCaption, .clientWidth = clientWidth(), .clientHeight = 4485, .controls = {}};
        auto &controls = form.controls;
        // One control a line, as a form designer stores them; each kind of
        // a note's controls together, the smallest note's first.
        // clang-format off
        controls.push_back({.name = "BoutonRetrait", .kind = CommandButton, .left = 3360, .top = 960, .width = 855,
                            .height = 615, .tabIndex = 2, .caption = texts::okButton});
        controls.push_back({.name = "TextRetrait", .kind = TextBox, .left = 720, .top = 960, .width = 2415,
                            .height = 615, .tabIndex = 0});
        for (std::size_t i = notes.size(); i-- > 0;)
            controls.push_back({.name = notenames::leftControl(i), .kind = Label, .left = notes[i].leftLeft,
                                .top = leftTop, .width = leftWidth, .height = leftHeight,
                                .tabIndex = firstLeftTab + int(i), .accessibleDescription = notenames::leftText(i)});
        controls.push_back({.name = "LabelMessage", .kind = Label, .left = 4440, .top = 960, .width = 4575,
                            .height = 615, .tabIndex = messageTab, .accessibleDescription = texts::messageLabel});
        for (std::size_t i = notes.size(); i-- > 0;)
            controls.push_back({.name = notenames::paidControl(i), .kind = Label, .left = notes[i].paidLeft,
                                .top = paidTop, .width = paidWidth, .height = paidHeight,
                                .tabIndex = firstPaidTab + int(i), .font = countFont,
                                .accessibleDescription = notenames::paidText(i)});
        for (std::size_t i = notes.size(); i-- > 0;)
            controls.push_back({.name = notenames::pictureControl(i), .kind = Picture, .left = notes[i].pictureLeft,
                                .top = pictureTop, .width = notes[i].pictureWidth, .height = pictureHeight,
                                .picture = notes[i].picture, .accessibleName = notenames::pictureText(i)});
        controls.push_back({.name = "Label1", .kind = Label, .left = 720, .top = 240, .width = 2415, .height = 615,
                            .tabIndex = 1, .caption = texts::prompt, .font = promptFont, .buddy = "TextRetrait"});
        // clang-format on
        return form;
    }();
    return layout;
}
