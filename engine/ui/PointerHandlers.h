#pragma once

#include "engine/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class Object;
}

namespace engine::ui {

// What a UI pointer event carries. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};
    // The object that took the press, the one that may be dragged, and the one under the pointer.
    Ref<Object> pointerPress;
    Ref<Object> pointerDrag;
    Ref<Object> pointerCurrent;
    bool dragging = false;
    bool eligibleForClick = false;
};

// Components implement these to receive pointer events. An event goes to the first object from
// the hit one upwards that has a receiver of its kind, and to every receiver on that object.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

// Pressed and released on the same object, without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

} // namespace engine::ui
