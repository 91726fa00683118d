/*
 * Sizes and places the children of layout groups, and fits objects to their content. Arrange
 * gathers the children, settles their sizes through PreferredOf, MinOf and FlexibleOf, and writes
 * them with SetChildAlongAxis. PreferredSize measures without moving anything and goes down into
 * nested groups through PreferredOf; ContentSizeFitter turns that measure into a size delta. Axis
 * 0 runs from the left edge and axis 1 down from the top.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/Object.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
LayoutElement* ElementOf(RectTransform* rt) {
    auto* le = rt->gameObject()->GetComponent<LayoutElement>();
    return le && le->Enabled() ? le : nullptr;
}
LayoutGroup* GroupOf(RectTransform* rt) {
    auto* g = rt->gameObject()->GetComponent<LayoutGroup>();
    return g && g->Enabled() ? g : nullptr;
}
} // namespace

// The lists keep room for every group made, so enabling one later allocates nothing.
LayoutGroup::LayoutGroup() { ActiveList<LayoutGroup>::KeepRoomForOneMore(); }
LayoutGroup::~LayoutGroup() { ActiveList<LayoutGroup>::Gone(this); }
void LayoutGroup::OnEnable() { ActiveList<LayoutGroup>::Add(this); }
void LayoutGroup::OnDisable() { ActiveList<LayoutGroup>::Remove(this); }

ContentSizeFitter::ContentSizeFitter() { ActiveList<ContentSizeFitter>::KeepRoomForOneMore(); }
ContentSizeFitter::~ContentSizeFitter() { ActiveList<ContentSizeFitter>::Gone(this); }
void ContentSizeFitter::OnEnable() { ActiveList<ContentSizeFitter>::Add(this); }
void ContentSizeFitter::OnDisable() { ActiveList<ContentSizeFitter>::Remove(this); }

// An element's own preferred size comes first, raised to its minimum (50 with a minimum of 80
// gives 80). Without one, a nested group answers, then an enabled text, then the current size.
float LayoutGroup::PreferredOf(RectTransform* rt, int axis) {
    if (LayoutElement* le = ElementOf(rt)) {
        float v = axis == 0 ? le->preferredWidth : le->preferredHeight;
        if (v >= 0.0f) return std::max(v, MinOf(rt, axis));
    }
    if (LayoutGroup* g = GroupOf(rt)) return g->PreferredSize()[axis];
    if (auto* t = rt->gameObject()->GetComponent<Text>(); t && t->Enabled()) {
        // A text's height is measured at the width its rectangle has now, so widths must be set
        // before heights are asked for.
        return t->PreferredSize(axis == 1 ? rt->Size().x : 0.0f)[axis];
    }
    return rt->Size()[axis];
}

float LayoutGroup::MinOf(RectTransform* rt, int axis) {
    if (LayoutElement* le = ElementOf(rt)) {
        float v = axis == 0 ? le->minWidth : le->minHeight;
        if (v >= 0.0f) return v;
    }
    return 0.0f;
}

float LayoutGroup::FlexibleOf(RectTransform* rt, int axis) {
    if (LayoutElement* le = ElementOf(rt)) {
        float v = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
        if (v >= 0.0f) return v;
    }
    return 0.0f;
}

RectTransform* LayoutGroup::Rect() const { return gameObject()->GetComponent<RectTransform>(); }

std::vector<RectTransform*>& LayoutGroup::ChildList::Stack() {
    static std::vector<RectTransform*> stack;
    return stack;
}

// Child lists share one stack, each owning the range from _begin to _end. A group with three
// children holds 0 to 3; a nested group measured meanwhile pushes its own from 3 on.
LayoutGroup::ChildList::ChildList(const LayoutGroup& group) {
    std::vector<RectTransform*>& stack = Stack();
    _begin = stack.size();
    for (Transform* t : group.gameObject()->transform().Children()) {
        Object* o = t->gameObject();
        if (!o->IsAlive() || !o->ActiveSelf() || o->DestroyPending()) continue;
        auto* rt = o->GetComponent<RectTransform>();
        if (!rt) continue;
        if (LayoutElement* le = ElementOf(rt); le && le->ignoreLayout) continue;
        stack.push_back(rt);
    }
    _end = stack.size();
}

// This also drops whatever was pushed later, so lists must end in the reverse order of their
// making.
LayoutGroup::ChildList::~ChildList() { Stack().resize(_begin); }

// Pins the child's anchors to the left or top edge, so the size delta is its whole size on that
// axis; the other axis keeps its values. With size 40 and pivot 0.5, a pos of 10 gives x = 30, or
// y = -30 because y grows upwards.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    glm::vec2 amin = child->AnchorMin(), amax = child->AnchorMax(), p = child->AnchoredPosition(), sd = child->SizeDelta();
    const glm::vec2 pivot = child->Pivot();
    if (axis == 0) {
        amin.x = amax.x = 0.0f;
        p.x = pos + size * pivot.x;
        sd.x = size;
    } else {
        amin.y = amax.y = 1.0f;
        p.y = -pos - size * (1.0f - pivot.y);
        sd.y = size;
    }
    child->SetAnchors(amin, amax);
    child->SetAnchoredPosition(p);
    child->SetSizeDelta(sd);
}

// The share of spare room that goes before the children. The vertical fraction is flipped because
// positions are counted from the top.
float LayoutGroup::AlignmentOn(int axis) const {
    glm::vec2 f = AnchorFraction(childAlignment);
    return axis == 0 ? f.x : 1.0f - f.y;
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    RectTransform* rect = Rect();
    if (!rect) return;
    auto children = LayoutChildren();
    if (children.empty()) return;
    const glm::vec2 size = rect->Size();
    const int main = _vertical ? 1 : 0;
    const int cross = 1 - main;

    // Across first: a wrapped text's preferred height depends on the width it gets.
    const float innerCross = size[cross] - PaddingSum(cross);
    for (RectTransform* c : children) {
        float s = c->Size()[cross];
        if (Controls(cross)) {
            float pref = PreferredOf(c, cross);
            bool fill = Expands(cross) || FlexibleOf(c, cross) > 0.0f;
            // The upper bound is raised to the minimum because std::clamp needs ordered bounds: a
            // minimum of 120 in a room of 100 gives 120, and a centred child then starts 10 before
            // the padding.
            s = fill ? innerCross : std::clamp(pref, MinOf(c, cross), std::max(MinOf(c, cross), innerCross));
        }
        SetChildAlongAxis(c, cross, PaddingStart(cross) + (innerCross - s) * AlignmentOn(cross), s);
    }

    const float inner = size[main] - PaddingSum(main);
    const float gaps = spacing * static_cast<float>(children.size() - 1);
    // Arranging never arranges another group, so one kept list of sizes serves every group.
    static std::vector<float> sizes, flex;
    sizes.clear();
    float total = gaps;
    for (RectTransform* c : children) {
        // These sizes come after the cross pass, so in a vertical group a text is measured at its
        // new width.
        sizes.push_back(Controls(main) ? PreferredOf(c, main) : c->Size()[main]);
        total += sizes.back();
    }
    float slotExtra = 0.0f;
    if (Controls(main)) {
        if (total < inner) {
            flex.clear();
            float flexSum = 0.0f;
            for (RectTransform* c : children) {
                float f = FlexibleOf(c, main);
                // Expanding gives every child a share of at least 1, so those without a flexible
                // size grow too.
                if (Expands(main)) f = std::max(f, 1.0f);
                flex.push_back(f);
                flexSum += f;
            }
            if (flexSum > 0.0f) {
                // Spare room is split by share: 100 left over with shares 1 and 3 adds 25 and 75.
                for (size_t i = 0; i < sizes.size(); ++i) sizes[i] += (inner - total) * flex[i] / flexSum;
            }
        } else if (total > inner) {
            float room = 0.0f;
            for (size_t i = 0; i < sizes.size(); ++i) room += sizes[i] - MinOf(children[i], main);
            if (room > 0.0f) {
                // Each child gives up the same fraction of what it has above its minimum. Sizes
                // 100 and 200 with minimums 50 and 0 in a room of 200 give k = 100 / 250 = 0.4, so
                // 80 and 120. At k = 1 all are at their minimum and the rest overflows.
                float k = std::min(1.0f, (total - inner) / room);
                for (size_t i = 0; i < sizes.size(); ++i) sizes[i] -= (sizes[i] - MinOf(children[i], main)) * k;
            }
        }
    } else if (Expands(main) && total < inner) {
        // Sizes stay as they are here, and the spare room widens the slots instead: 60 over three
        // children is 20 each, 10 on either side of a child.
        slotExtra = (inner - total) / static_cast<float>(children.size());
    }
    float used = gaps + slotExtra * static_cast<float>(children.size());
    for (float s : sizes) used += s;
    // Alignment only moves what growth or slots left unused; children that overflow start at the
    // padding.
    float pos = PaddingStart(main) + std::max(0.0f, inner - used) * AlignmentOn(main);
    for (size_t i = 0; i < children.size(); ++i) {
        SetChildAlongAxis(children[i], main, pos + slotExtra * 0.5f, sizes[i]);
        pos += sizes[i] + slotExtra + spacing;
    }
}

glm::vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    auto children = LayoutChildren();
    const int main = _vertical ? 1 : 0;
    const int cross = 1 - main;
    glm::vec2 out(0.0f);
    // An empty group is handled apart because size() - 1 is unsigned and would wrap round.
    float sum = spacing * static_cast<float>(children.empty() ? 0 : children.size() - 1);
    float widest = 0.0f;
    for (RectTransform* c : children) {
        sum += PreferredOf(c, main);
        widest = std::max(widest, PreferredOf(c, cross));
    }
    out[main] = sum + PaddingSum(main);
    out[cross] = widest + PaddingSum(cross);
    return out;
}

int GridLayoutGroup::Columns(float innerWidth, int count) const {
    if (constraintCount > 0) return constraintCount;
    // One gap is added to the width because the last column has none after it: 320 with cells of
    // 100 and gaps of 10 gives 330 / 110 = 3. The small term keeps rounding from losing a column
    // that just fits.
    int fit = static_cast<int>(std::floor((innerWidth + spacing.x) / (cellSize.x + spacing.x) + 1e-4f));
    return std::max(1, std::min(fit, std::max(count, 1)));
}

void GridLayoutGroup::Arrange() {
    RectTransform* rect = Rect();
    if (!rect) return;
    auto children = LayoutChildren();
    if (children.empty()) return;
    const glm::vec2 size = rect->Size();
    const int n = static_cast<int>(children.size());
    const int cols = Columns(size.x - PaddingSum(0), n);
    // Rounds up, so 7 children in 3 columns take 3 rows.
    const int rows = (n + cols - 1) / cols;
    // A fixed column count may exceed the children; the block is then only as wide as the cells in
    // use, so alignment works on what is there.
    const int usedCols = std::min(cols, n);
    glm::vec2 block(static_cast<float>(usedCols) * cellSize.x + static_cast<float>(usedCols - 1) * spacing.x,
                    static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y);
    glm::vec2 start(PaddingStart(0) + std::max(0.0f, size.x - PaddingSum(0) - block.x) * AlignmentOn(0),
                    PaddingStart(1) + std::max(0.0f, size.y - PaddingSum(1) - block.y) * AlignmentOn(1));
    for (int i = 0; i < n; ++i) {
        int col = i % cols;
        int row = i / cols;
        SetChildAlongAxis(children[static_cast<size_t>(i)], 0, start.x + static_cast<float>(col) * (cellSize.x + spacing.x), cellSize.x);
        SetChildAlongAxis(children[static_cast<size_t>(i)], 1, start.y + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize.y);
    }
}

glm::vec2 GridLayoutGroup::PreferredSize() const {
    auto children = LayoutChildren();
    const int n = static_cast<int>(children.size());
    RectTransform* rect = Rect();
    // The column count follows the present width, so the height returned holds for that width
    // only. An empty grid still reports one cell of width, but no rows.
    const int cols = Columns(rect ? rect->Size().x - PaddingSum(0) : cellSize.x, n);
    const int usedCols = std::max(1, std::min(cols, std::max(n, 1)));
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    return {static_cast<float>(usedCols) * cellSize.x + static_cast<float>(usedCols - 1) * spacing.x + PaddingSum(0),
            (rows > 0 ? static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y : 0.0f) + PaddingSum(1)};
}

void ContentSizeFitter::Fit() {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    // Width goes first, so a text's height is then measured at the fitted width.
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? fitHorizontal : fitVertical)) continue;
        float want = 0.0f;
        if (LayoutGroup* g = GroupOf(rt)) {
            want = g->PreferredSize()[axis];
        } else if (auto* t = gameObject()->GetComponent<Text>()) {
            want = t->PreferredSize(axis == 1 ? rt->Size().x : 0.0f)[axis];
        } else {
            continue;
        }
        // The anchors give part of the size; the size delta makes up the rest.
        glm::vec2 sd = rt->SizeDelta();
        // A size of 280 with a delta of -20 means the anchors give 300; wanting 200 makes the
        // delta -100.
        float fromAnchors = rt->Size()[axis] - sd[axis];
        sd[axis] = want - fromAnchors;
        rt->SetSizeDelta(sd);
    }
}

} // namespace engine::ui
