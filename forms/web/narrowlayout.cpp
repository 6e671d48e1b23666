#include "narrowlayout.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>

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

} // namespace

std::vector<GridPlace> narrowPlaces(const FormDescription &description)
{
    const auto &controls = description.controls;
    std::vector<std::optional<GridPlace>> places(controls.size());

    std::vector<std::size_t> pictures;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].kind == ControlKind::Picture)
            pictures.push_back(i);
    }
    std::stable_sort(pictures.begin(), pictures.end(),
                     [&controls](std::size_t a, std::size_t b) { return controls[a].left < controls[b].left; });

    // The rows above the notes: one a distinct top, in order.
    std::map<int, std::vector<std::size_t>> heads;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].kind == ControlKind::Picture)
            continue;
        const bool ofNote = std::any_of(pictures.begin(), pictures.end(), [&](std::size_t picture) {
            return controls[i].kind == ControlKind::Label
                   && (beside(controls[i], controls[picture]) || under(controls[i], controls[picture]));
        });
        if (!ofNote)
            heads[controls[i].top].push_back(i);
    }
    int row = 1;
    for (auto &[top, members] : heads) {
        std::stable_sort(members.begin(), members.end(),
                         [&controls](std::size_t a, std::size_t b) { return controls[a].left < controls[b].left; });
        std::vector<std::size_t> focusable;
        std::vector<std::size_t> labels;
        for (const std::size_t i : members)
            (takesFocus(controls[i].kind) ? focusable : labels).push_back(i);
        if (!focusable.empty()) {
            // The first takes what the others leave, one column each.
            const int others = std::min<int>(static_cast<int>(focusable.size()) - 1, narrowColumns - 1);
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
            if (controls[i].kind != ControlKind::Label || places[i])
                continue;
            if (beside(controls[i], picture))
                places[i] = GridPlace{pictureRow, countColumn, 1, 1, true};
            else if (under(controls[i], picture))
                places[i] = GridPlace{pictureRow + 1, countColumn + 1, 1, 1, true};
        }
    }

    std::vector<GridPlace> result;
    result.reserve(controls.size());
    for (const auto &place : places)
        result.push_back(place.value_or(GridPlace{}));
    return result;
}
