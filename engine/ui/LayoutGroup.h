#pragma once

#include "engine/Component.h"
#include "engine/render/ActiveList.h"
#include "engine/ui/UIRect.h"

#include <vector>

namespace engine::ui {

class RectTransform;

// Places the active children of its object. Sizes are UI units; axis 0 is x, 1 is y. A child's
// preferred size is its layout element's, else its own layout group's, else its text's, else
// its current size.
class LayoutGroup : public Component, public ActiveListSlot {
public:
    LayoutGroup();
    ~LayoutGroup() override;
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
    // The active children a group places, as a stretch of one stack that every group shares: a
    // group asks its children's groups for their sizes while it holds its own list, and a frame
    // of layout allocates nothing once the stack has grown. Read by index: a nested list may
    // move the stack.
    class ChildList {
    public:
        explicit ChildList(const LayoutGroup& group);
        ~ChildList();
        ChildList(const ChildList&) = delete;
        ChildList& operator=(const ChildList&) = delete;
        size_t size() const { return _end - _begin; }
        bool empty() const { return _end == _begin; }
        RectTransform* operator[](size_t i) const { return Stack()[_begin + i]; }
        RectTransform* front() const { return (*this)[0]; }
        RectTransform* back() const { return (*this)[size() - 1]; }
        struct Iterator {
            size_t at;
            RectTransform* operator*() const { return Stack()[at]; }
            Iterator& operator++() {
                ++at;
                return *this;
            }
            bool operator!=(const Iterator& o) const { return at != o.at; }
        };
        Iterator begin() const { return {_begin}; }
        Iterator end() const { return {_end}; }

    private:
        static std::vector<RectTransform*>& Stack();
        size_t _begin, _end;
    };
    ChildList LayoutChildren() const { return ChildList(*this); }
    RectTransform* Rect() const;
    // Puts a child at `pos` from the group's left (axis 0) or top (axis 1) edge with `size`.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    float PaddingStart(int axis) const { return axis == 0 ? padding.left : padding.top; }
    float PaddingSum(int axis) const { return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom; }
    // 0 at the start (left or top), 1 at the end, of the alignment on an axis.
    float AlignmentOn(int axis) const;
    // The UI lays out the enabled groups only, instead of looking for them under every rectangle.
    void OnEnable() override;
    void OnDisable() override;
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
class ContentSizeFitter : public Component, public ActiveListSlot {
public:
    ContentSizeFitter();
    ~ContentSizeFitter() override;
    bool fitHorizontal = false;
    bool fitVertical = true;
    void Fit();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine::ui
