#include "engine/ui/UITree.h"

#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void UITree::Walk(Object* root, Visitor& visitor) {
    if (!root || !root->ActiveAndNotDestroyed()) return;
    State s;
    s.clip = {{0.0f, 0.0f}, {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}};
    WalkFrom(root, root->GetComponent<RectTransform>(), s, visitor);
}

UITree::TreeTop UITree::TopOf(const Object* o) {
    TreeTop top;
    const RectTransform* rect = o ? o->GetComponent<RectTransform>() : nullptr;
    while (o) {
        if (Canvas* c = rect ? rect->OwnCanvas() : o->GetComponent<Canvas>()) top.canvas = c;
        ++top.depth;
        o = o->Parent();
        // A rectangle keeps its parent's rectangle (null when the parent has none).
        rect = rect ? rect->ParentRect() : (o ? o->GetComponent<RectTransform>() : nullptr);
    }
    return top;
}

std::vector<Transform*>& UITree::ChildStack() {
    static std::vector<Transform*> stack;
    return stack;
}

// A walk over a HUD of hundreds of bars visits each bar without looking through its components.
const RectTransform::WalkedParts& UITree::KeptParts(RectTransform& rect) {
    RectTransform::WalkedParts& w = rect._walked;
    Object* o = rect.gameObject();
    const std::vector<Transform*>& children = o->transform().Children();
    if (w.parts == RectTransform::DrawnParts() && w.children.size() == children.size() &&
        std::equal(children.begin(), children.end(), w.children.begin()))
        return w;
    w.parts = RectTransform::DrawnParts();
    w.groups.clear();
    w.graphics.clear();
    w.mask = nullptr;
    for (const auto& c : o->Components()) {
        Component* part = c.get();
        if (auto* g = dynamic_cast<CanvasGroup*>(part)) w.groups.push_back(g);
        else if (auto* g = dynamic_cast<Graphic*>(part)) w.graphics.push_back(g);
        else if (auto* m = dynamic_cast<RectMask*>(part); m && !w.mask && m->IsAlive()) w.mask = m;
    }
    w.children.assign(children.begin(), children.end());
    w.childRects.clear();
    for (Transform* t : children) w.childRects.push_back(t->gameObject()->GetComponent<RectTransform>());
    return w;
}

namespace {

void ApplyGroup(const CanvasGroup* group, UITree::State& state) {
    if (!group || !group->IsAlive() || !group->Enabled()) return;
    state.alpha *= group->Alpha();
    if (!group->BlocksRaycasts()) state.blocksRaycasts = false;
}

// The turn of an object about the screen's axis, 0 when it has none.
float TurnOf(const Transform& t) {
    const glm::quat& q = t.LocalRotation();
    return q.z == 0.0f ? 0.0f : 2.0f * std::atan2(q.z, q.w);
}

void VisitGraphic(Graphic* g, const UITree::State& state, UITree::Visitor& visitor) {
    if (g && g->IsAlive() && g->Enabled()) visitor.Visit(*g, state);
}

} // namespace

void UITree::WalkFrom(Object* o, RectTransform* rect, State state, Visitor& visitor) {
    if (!o->IsAlive() || !o->ActiveSelf() || o->DestroyPending()) return;
    if (!rect || !rect->IsAlive()) {
        WalkUnkept(o, state, visitor);
        return;
    }
    // By index, the sizes read at each step: a visit may add a component or a child, which the
    // next walk finds.
    const RectTransform::WalkedParts& w = KeptParts(*rect);
    const float turn = TurnOf(o->transform());
    if (turn != 0.0f) {
        const UIRect r = rect->ScreenRect();
        visitor.EnterTurn(r.min + r.Size() * rect->Pivot(), turn);
    }
    for (size_t i = 0; i < w.groups.size(); ++i) ApplyGroup(w.groups[i], state);
    for (size_t i = 0; i < w.graphics.size(); ++i) VisitGraphic(w.graphics[i], state, visitor);
    bool masked = false;
    if (w.mask && w.mask->IsAlive() && w.mask->Enabled()) {
        state.clip = state.clip.Intersect(rect->ScreenRect());
        visitor.EnterMask(state.clip);
        masked = true;
    }
    for (size_t i = 0; i < w.children.size() && i < w.childRects.size(); ++i) {
        WalkFrom(w.children[i]->gameObject(), w.childRects[i], state, visitor);
    }
    if (masked) visitor.LeaveMask();
    if (turn != 0.0f) visitor.LeaveTurn();
}

void UITree::WalkUnkept(Object* o, State state, Visitor& visitor) {
    // Without a list of its own: a frame of screens allocates nothing.
    const auto& components = o->Components();
    for (size_t i = 0; i < components.size(); ++i) ApplyGroup(dynamic_cast<CanvasGroup*>(components[i].get()), state);
    for (size_t i = 0; i < components.size(); ++i) VisitGraphic(dynamic_cast<Graphic*>(components[i].get()), state, visitor);
    // A mask needs a rectangle to clip to, and this object has none.
    ForEachChild(o, [&](Transform* t) { WalkFrom(t->gameObject(), t->gameObject()->GetComponent<RectTransform>(), state, visitor); });
}

} // namespace engine::ui
