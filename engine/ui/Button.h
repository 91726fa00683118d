#pragma once

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A control that raises Clicked when pressed and released on it.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> Clicked;

    void OnPointerClick(PointerEventData& data) override;
    // As a click would, when interactable.
    void Press();
};

} // namespace engine::ui
