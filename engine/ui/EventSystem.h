#pragma once

#include "engine/ui/PointerHandlers.h"

#include <array>
#include <vector>

namespace engine {
class Object;
}

namespace engine::ui {

class Canvas;
class Graphic;

// One hit of a UI hit test.
struct RaycastResult {
    Graphic* graphic = nullptr;
    Object* gameObject = nullptr;
    int layer = 0;
};

// Hit tests the UI and sends pointer events to its objects, once per frame from the input's
// pointers: down, up, click, and drags once a pointer has moved DragThreshold pixels.
class EventSystem {
public:
    // Pixels at the reference height; the threshold scales with the window.
    static constexpr float DragThreshold = 10.0f;

    // Every raycast target under a screen point, topmost first: later canvases (by sorting
    // order) before earlier ones, later siblings before earlier ones, children before parents.
    static void RaycastAll(const glm::vec2& screen, std::vector<RaycastResult>& results);
    // Canvases in drawing order, into `roots` (emptied first; its room is kept for the next frame).
    static void CanvasesInOrder(std::vector<Canvas*>& roots);

    // Handles this frame's pointers.
    static void Process();
    static void Reset();

    // The control the player last pressed: a pointer going down selects the first object from
    // the one hit upwards that has a control (a Selectable), or nothing when it hits none. An
    // object that is gone or hidden reads as no selection.
    static Object* CurrentSelectedGameObject();
    static void SetSelectedGameObject(Object* selected);
    // Whether the selection is `widget` or lies under it.
    static bool IsSelectionInside(const Object* widget);

    // The first active object from `start` upwards with an enabled receiver of kind H.
    template <class H> static Object* FindHandler(Object* start);
};

} // namespace engine::ui

#include "engine/Object.h"

namespace engine::ui {

template <class H>
Object* EventSystem::FindHandler(Object* start) {
    for (Object* o = start; o; o = o->Parent()) {
        if (!o->ActiveInHierarchy()) continue;
        for (const auto& c : o->Components()) {
            if (c->IsAlive() && c->Enabled() && dynamic_cast<H*>(c.get())) return o;
        }
    }
    return nullptr;
}

} // namespace engine::ui
