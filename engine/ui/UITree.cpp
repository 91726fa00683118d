#include "engine/ui/UITree.h"

#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void UITree::Walk(Object* root, Visitor& visitor) {
    if (!root || !root->ActiveAndNotDestroyed()) return;
    State s;
    s.clip = {{0.0f, 0.0f}, {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}};
    WalkFrom(root, s, visitor);
}

std::vector<Transform*>& UITree::ChildStack() {
    static std::vector<Transform*> stack;
    return stack;
}

void UITree::WalkFrom(Object* o, State state, Visitor& visitor) {
    if (!o->IsAlive() || !o->ActiveSelf() || o->DestroyPending()) return;
    // By index and without a list of their own: a visit may add a component, and a frame of
    // screens allocates nothing.
    const auto& components = o->Components();
    for (size_t i = 0; i < components.size(); ++i) {
        auto* group = dynamic_cast<CanvasGroup*>(components[i].get());
        if (!group || !group->IsAlive() || !group->Enabled()) continue;
        state.alpha *= group->Alpha();
        if (!group->BlocksRaycasts()) state.blocksRaycasts = false;
    }
    for (size_t i = 0; i < components.size(); ++i) {
        auto* g = dynamic_cast<Graphic*>(components[i].get());
        if (g && g->IsAlive() && g->Enabled()) visitor.Visit(*g, state);
    }
    bool masked = false;
    if (auto* mask = o->GetComponent<RectMask>(); mask && mask->Enabled()) {
        if (auto* rt = o->GetComponent<RectTransform>()) {
            state.clip = state.clip.Intersect(rt->ScreenRect());
            visitor.EnterMask(state.clip);
            masked = true;
        }
    }
    ForEachChild(o, [&](Transform* t) { WalkFrom(t->gameObject(), state, visitor); });
    if (masked) visitor.LeaveMask();
}

} // namespace engine::ui
