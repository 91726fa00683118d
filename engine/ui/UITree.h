#pragma once

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRect.h"

#include <vector>

namespace engine::ui {

class Canvas;
class Graphic;

// Walks a UI tree in drawing order: an object's graphics, then its children in sibling order.
// Inactive objects and disabled graphics are skipped; canvas groups and masks are applied.
class UITree {
public:
    struct State {
        float alpha = 1.0f;
        bool blocksRaycasts = true;
        UIRect clip;
    };
    class Visitor {
    public:
        virtual ~Visitor() = default;
        virtual void Visit(Graphic& graphic, const State& state) = 0;
        virtual void EnterMask(const UIRect&) {}
        virtual void LeaveMask() {}
        // An object turned about the screen's axis: what is visited until LeaveTurn is drawn
        // turned about `pivot` (pixels, y up) by `radians`, anticlockwise.
        virtual void EnterTurn(const glm::vec2& /*pivot*/, float /*radians*/) {}
        virtual void LeaveTurn() {}
    };
    static void Walk(Object* root, Visitor& visitor);

    // The outermost canvas on `o` or above it, which tops the tree `o` is drawn in (a canvas
    // inside another belongs to the other's tree), and how many objects `o` lies below the top
    // of its tree, counting itself: 1 for a root. No canvas gives null.
    struct TreeTop {
        Canvas* canvas = nullptr;
        int depth = 0;
    };
    // Up the rectangles' kept parents where there are rectangles: a HUD's layout groups and
    // canvases are found every frame without looking through each ancestor's components.
    static TreeTop TopOf(const Object* o);

    // Calls `f` with each child of `o` as it was when the call began (a call may add children, as
    // a dropdown opening its list does). The children are copied onto one stack shared by every
    // walk, so walking the screens frame after frame allocates nothing once it has grown.
    template <class F> static void ForEachChild(Object* o, F&& f);

private:
    static std::vector<Transform*>& ChildStack();
    // `rect` is the object's rectangle as its parent keeps it (null for an object without one).
    static void WalkFrom(Object* o, RectTransform* rect, State state, Visitor& visitor);
    // The parts of a rectangle's object and its children's rectangles, looked at again only
    // when the drawn parts (which the tree's shape also grows) or the object's children changed.
    static const RectTransform::WalkedParts& KeptParts(RectTransform& rect);
    // An object without a rectangle keeps nothing: its parts are looked for on each walk.
    static void WalkUnkept(Object* o, State state, Visitor& visitor);
};

template <class F> void UITree::ForEachChild(Object* o, F&& f) {
    std::vector<Transform*>& stack = ChildStack();
    const size_t begin = stack.size();
    const auto& children = o->transform().Children();
    stack.insert(stack.end(), children.begin(), children.end());
    const size_t end = stack.size();
    // By index: a nested walk grows the stack beyond `end` and may move it.
    for (size_t i = begin; i < end; ++i) f(stack[i]);
    stack.resize(begin);
}

} // namespace engine::ui
