/*
 * Lets the base grid place the tiles, then moves only the tiles of a short last row to the right.
 * It works from the positions the base call has just set, so that call must come first.
 */
#include "progression/ui/widgets/CentredGridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <cmath>

namespace varnok {

void CentredGridLayoutGroup::Arrange() {
    GridLayoutGroup::Arrange();
    const auto children = LayoutChildren();
    if (children.size() < 2) return;
    // Rows are told apart by their height in the grid; the first row is a full one.
    auto sameRow = [](engine::ui::RectTransform* a, engine::ui::RectTransform* b) {
        return std::abs(a->AnchoredPosition().y - b->AnchoredPosition().y) < 0.5f;
    };
    size_t firstRow = 0;
    while (firstRow < children.size() && sameRow(children[firstRow], children.front())) ++firstRow;
    size_t lastRow = 0;
    while (lastRow < children.size() && sameRow(children[children.size() - 1 - lastRow], children.back())) ++lastRow;
    // A single row, or a last row as long as the first, needs no shift.
    if (firstRow == children.size() || lastRow >= firstRow) return;
    // Half the width of the missing tiles: with rows of 4 and 2, cells 100 wide and spacing 10,
    // the shift is 2 * 110 * 0.5 = 110.
    const float shift = static_cast<float>(firstRow - lastRow) * (cellSize.x + spacing.x) * 0.5f;
    for (size_t i = children.size() - lastRow; i < children.size(); ++i) {
        glm::vec2 p = children[i]->AnchoredPosition();
        p.x += shift;
        children[i]->SetAnchoredPosition(p);
    }
}

} // namespace varnok
