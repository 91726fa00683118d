#pragma once

#include "engine/Component.h"
#include "engine/ui/UIRect.h"

#include <vector>

namespace engine::ui {

class RectTransform;

// Places the active children of its object. Sizes are UI units; axis 0 is x, 1 is y. A child's
// preferred size is its layout element's, else its own layout group's, else its text's, else
// its current size.
class LayoutGroup : public Component {
public:
    struct Padding {
        float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    };

    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void Arrange() = 0;
    // What the group needs to show its children at their preferred sizes.
    virtual glm::vec2 PreferredSize() const = 0;

    static float PreferredOf(RectTransform* rt, int axis);
    static float MinOf(RectTransform* rt, int axis);
    static float FlexibleOf(RectTransform* rt, int axis);

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    RectTransform* Rect() const;
    // Puts a child at `pos` from the group's left (axis 0) or top (axis 1) edge with `size`.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    float PaddingStart(int axis) const { return axis == 0 ? padding.left : padding.top; }
    float PaddingSum(int axis) const { return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom; }
    // 0 at the start (left or top), 1 at the end, of the alignment on an axis.
    float AlignmentOn(int axis) const;
};

// A row (horizontal) or a column (vertical) of children with spacing between them.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    // Set the children's sizes from their preferred sizes (and shares of the leftover room).
    bool childControlWidth = true;
    bool childControlHeight = true;
    // Children share the leftover room even without flexible sizes of their own.
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void Arrange() override;
    glm::vec2 PreferredSize() const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    bool _vertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Children in cells of one size, row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
public:
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    // Columns; 0 fits as many as the width allows.
    int constraintCount = 0;

    void Arrange() override;
    glm::vec2 PreferredSize() const override;

private:
    int Columns(float innerWidth, int count) const;
};

// Sizes its object to what its layout group or text prefers, on the axes asked.
class ContentSizeFitter : public Component {
public:
    bool fitHorizontal = false;
    bool fitVertical = true;
    void Fit();
};

} // namespace engine::ui
