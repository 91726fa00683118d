/*
 * Raises Clicked from a pointer click or a direct Press, under the same checks.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    Clicked.Raise();
}

} // namespace engine::ui
