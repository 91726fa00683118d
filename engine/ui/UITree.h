#pragma once

#include "engine/ui/UIRect.h"

namespace engine {
class Object;
}

namespace engine::ui {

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
    };
    static void Walk(Object* root, Visitor& visitor);

private:
    static void WalkFrom(Object* o, State state, Visitor& visitor);
};

} // namespace engine::ui
