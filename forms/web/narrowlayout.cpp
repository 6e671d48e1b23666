#include "narrowlayout.h"

#include <algorithm>

namespace {

// A count belongs to a note when it stands this close to its picture, in
// twips (a little over a pixel's twenty).
constexpr int nearby = 300;

bool overlaps(int start, int length, int otherStart, int otherLength)
{
    return start < otherStart + otherLength && otherStart < start + length;
}

bool beside(const ControlDescription &label, const ControlDescription &picture)
{
    // A count may reach a little into its picture's place.
    const int gap = picture.left - (label.left + label.width);
    return gap >= -nearby && gap <= nearby && overlaps(label.top, label.height, picture.top, picture.height);
}

bool under(const ControlDescription &label, const ControlDescription &picture)
{
    const int gap = label.top - (picture.top + picture.height);
    return gap >= 0 && gap <= nearby && overlaps(label.left, label.width, picture.left, picture.width);
}

// Puts `index` among `ordered` from left to right, after those as far left.
// A window has a handful of controls: a plain insertion keeps the page's
// WebAssembly small, where a sort would add its own code for each order.
void insertByLeft(std::vector<std::size_t> &ordered, std::size_t index, const std::vector<ControlDescription> &controls)
{
    auto place = ordered.end();
    while (place != ordered.begin() && controls[*(place - 1)].left > controls[index].left)
        --place;
    ordered.insert(place, index);
}

} // namespace

std::vector<GridPlace> narrowPlaces(const FormDescription &description)
{
    const std::vector<ControlDescription> &controls = description.controls;
    std::vector<GridPlace> places(controls.size());
    std::vector<bool> done(controls.size(), false);

    std::vector<std::size_t> pictures;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].kind == ControlKind::Picture)
            insertByLeft(pictures, i, controls);
    }
    std::vector<bool> ofNote(controls.size(), false);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        ofNote[i] = controls[i].kind == ControlKind::Picture
                    || (controls[i].kind == ControlKind::Label
                        && std::any_of(pictures.begin(), pictures.end(), [&](std::size_t picture) {
                               return beside(controls[i], controls[picture]) || under(controls[i], controls[picture]);
                           }));
    }

    // The rows above the notes, one a distinct top, from the top down.
    int row = 1;
    for (;;) {
        const ControlDescription *highest = nullptr;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (!ofNote[i] && !done[i] && (!highest || controls[i].top < highest->top))
                highest = &controls[i];
        }
        if (!highest)
            break;
        const int top = highest->top;
        std::vector<std::size_t> focusable;
        std::vector<std::size_t> labels;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (ofNote[i] || done[i] || controls[i].top != top)
                continue;
            insertByLeft(takesFocus(controls[i].kind) ? focusable : labels, i, controls);
            done[i] = true;
        }
        if (!focusable.empty()) {
            // The first takes what the others leave, one column each.
            const int others = std::min(static_cast<int>(focusable.size()) - 1, narrowColumns - 1);
            int column = 1;
            for (std::size_t k = 0; k < focusable.size(); ++k) {
                const int span = k == 0 ? narrowColumns - others : 1;
                places[focusable[k]] = GridPlace{row, std::min(column, narrowColumns), 1, span};
                column += span;
            }
            ++row;
        }
        for (const std::size_t i : labels)
            places[i] = GridPlace{row++, 1, 1, narrowColumns};
    }

    constexpr int notesARow = narrowColumns / 2;
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        const ControlDescription &picture = controls[pictures[k]];
        const int pictureRow = row + 2 * static_cast<int>(k / notesARow);
        const int countColumn = 2 * static_cast<int>(k % notesARow) + 1;
        places[pictures[k]] = GridPlace{pictureRow, countColumn + 1, 1, 1, true};
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (controls[i].kind != ControlKind::Label || !ofNote[i] || done[i])
                continue;
            if (beside(controls[i], picture))
                places[i] = GridPlace{pictureRow, countColumn, 1, 1, true};
            else if (under(controls[i], picture))
                places[i] = GridPlace{pictureRow + 1, countColumn + 1, 1, 1, true};
            else
                continue;
            done[i] = true;
        }
    }
    return places;
}
