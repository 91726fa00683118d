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

void UITree::WalkFrom(Object* o, State state, Visitor& visitor) {
    if (!o->IsAlive() || !o->ActiveSelf() || o->DestroyPending()) return;
    for (auto* group : o->GetComponents<CanvasGroup>()) {
        if (!group->Enabled()) continue;
        state.alpha *= group->Alpha();
        if (!group->BlocksRaycasts()) state.blocksRaycasts = false;
    }
    for (auto* g : o->GetComponents<Graphic>()) {
        if (g->Enabled()) visitor.Visit(*g, state);
    }
    bool masked = false;
    if (auto* mask = o->GetComponent<RectMask>(); mask && mask->Enabled()) {
        if (auto* rt = o->GetComponent<RectTransform>()) {
            state.clip = state.clip.Intersect(rt->ScreenRect());
            visitor.EnterMask(state.clip);
            masked = true;
        }
    }
    // A copy: a visit may add children (a dropdown opening its list).
    auto children = o->transform().Children();
    for (Transform* t : children) WalkFrom(t->gameObject(), state, visitor);
    if (masked) visitor.LeaveMask();
}

} // namespace engine::ui
