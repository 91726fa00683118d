#include "engine/ui/EventSystem.h"

#include "engine/World.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UITree.h"

#include <algorithm>
#include <array>

namespace engine::ui {

namespace {

struct PointerState {
    bool active = false;
    PointerEventData data;
};

std::array<PointerState, Input::MaxPointers>& States() {
    static std::array<PointerState, Input::MaxPointers> states;
    return states;
}

Ref<Object>& Selection() {
    static Ref<Object> selection;
    return selection;
}

// The receivers of one event, gathered before any is called (a call may add or remove
// components). One list serves every event: a call that sends another event (a click opening a
// screen that hit tests) gathers after the caller's receivers and gives the room back, so a
// touch allocates nothing once the list has grown.
std::vector<Component*>& Receivers() {
    static std::vector<Component*> receivers;
    return receivers;
}

template <class H, class F>
void Execute(Object* o, F&& call) {
    if (!o || !o->IsAlive()) return;
    std::vector<Component*>& receivers = Receivers();
    const size_t begin = receivers.size();
    for (const auto& c : o->Components()) {
        if (c->IsAlive() && c->Enabled() && dynamic_cast<H*>(c.get())) receivers.push_back(c.get());
    }
    const size_t end = receivers.size();
    // By index: a nested event grows the list beyond `end` and may move it.
    for (size_t i = begin; i < end; ++i) {
        Component* c = receivers[i];
        if (c->IsAlive()) call(*dynamic_cast<H*>(c));
    }
    receivers.resize(begin);
}

class HitCollector : public UITree::Visitor {
public:
    HitCollector(const glm::vec2& p, std::vector<RaycastResult>& out) : _p(p), _out(out) {}
    void Visit(Graphic& g, const UITree::State& s) override {
        if (!g.RaycastTarget() || !s.blocksRaycasts || !s.clip.Contains(_p)) return;
        if (g.Raycast(_p)) _out.push_back({&g, g.gameObject(), g.gameObject()->Layer()});
    }

private:
    glm::vec2 _p;
    std::vector<RaycastResult>& _out;
};

Object* TopHit(const glm::vec2& p) {
    // Kept for the next touch: only the first hit is read, before anything else hit tests.
    static std::vector<RaycastResult> hits;
    EventSystem::RaycastAll(p, hits);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

} // namespace

void EventSystem::CanvasesInOrder(std::vector<Canvas*>& roots) {
    roots.clear();
    for (Canvas* c : Canvas::ActiveCanvases()) {
        // A canvas inside another belongs to that one's tree.
        const Object* parent = c->gameObject()->Parent();
        if (!parent || !UITree::TopOf(parent).canvas) roots.push_back(c);
    }
    // Creation indices differ, so the order is total and a plain sort (which needs no buffer) serves.
    std::sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        return a->CreationIndex() < b->CreationIndex();
    });
}

void EventSystem::RaycastAll(const glm::vec2& screen, std::vector<RaycastResult>& results) {
    results.clear();
    // Kept from touch to touch; a hit test visits no handler, so no second one runs meanwhile.
    static std::vector<Canvas*> canvases;
    CanvasesInOrder(canvases);
    HitCollector collector(screen, results);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        // A canvas's hits in drawing order, turned topmost first.
        const size_t first = results.size();
        UITree::Walk((*it)->gameObject(), collector);
        std::reverse(results.begin() + static_cast<std::ptrdiff_t>(first), results.end());
    }
}

void EventSystem::Process() {
    const float threshold = DragThreshold * static_cast<float>(Screen::Height()) / ReferenceHeight;
    for (int id = 0; id < Input::MaxPointers; ++id) {
        const bool down = Input::GetPointerDown(id);
        const bool held = Input::GetPointer(id);
        const bool up = Input::GetPointerUp(id);
        PointerState& st = States()[static_cast<size_t>(id)];
        if (!down && !held && !up) {
            st.active = false;
            continue;
        }
        const glm::vec2 pos = Input::PointerPosition(id);
        PointerEventData& d = st.data;
        if (down) {
            d = PointerEventData{};
            d.pointerId = id;
            d.position = d.pressPosition = pos;
            Object* current = TopHit(pos);
            d.pointerCurrent.Reset(current);
            Selection().Reset(FindHandler<Selectable>(current));
            Object* press = FindHandler<IPointerDownHandler>(current);
            Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
            if (!press) press = FindHandler<IPointerClickHandler>(current);
            d.pointerPress.Reset(press);
            d.pointerDrag.Reset(FindHandler<IDragHandler>(current));
            d.eligibleForClick = true;
            st.active = true;
        } else if (st.active) {
            d.delta = pos - d.position;
            d.position = pos;
        }
        if (!st.active) continue;

        if (Object* drag = d.pointerDrag.Get()) {
            if (!d.dragging && glm::length(pos - d.pressPosition) >= threshold) {
                d.dragging = true;
                Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
                // A drag taken over by another object (a scroll view) cancels the press.
                if (d.pointerPress.Get() != drag) {
                    Execute<IPointerUpHandler>(d.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
                    d.eligibleForClick = false;
                    d.pointerPress.Reset();
                }
            }
            if (d.dragging && d.delta != glm::vec2(0.0f)) {
                Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
            }
        }

        if (up) {
            Object* current = TopHit(pos);
            d.pointerCurrent.Reset(current);
            Object* press = d.pointerPress.Get();
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            if (press && d.eligibleForClick && FindHandler<IPointerClickHandler>(current) == press) {
                Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
            }
            if (d.dragging) {
                Execute<IEndDragHandler>(d.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
            }
            st.active = false;
            d.dragging = false;
        }
    }
}

void EventSystem::Reset() {
    for (auto& s : States()) s = PointerState{};
    Selection().Reset();
}

Object* EventSystem::CurrentSelectedGameObject() {
    Object* o = Selection().Get();
    return o && o->ActiveInHierarchy() ? o : nullptr;
}

void EventSystem::SetSelectedGameObject(Object* selected) { Selection().Reset(selected); }

bool EventSystem::IsSelectionInside(const Object* widget) {
    if (!widget) return false;
    for (const Object* o = CurrentSelectedGameObject(); o; o = o->Parent()) {
        if (o == widget) return true;
    }
    return false;
}

} // namespace engine::ui
