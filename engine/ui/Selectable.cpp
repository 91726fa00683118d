/*
 * Turns pointer events and the interactable state into a tint on the target graphic. Setters and
 * events change a flag and then call Refresh, which picks the tint. Update calls Refresh too,
 * which is how a change in a canvas group above gets picked up.
 */
#include "engine/ui/Selectable.h"

#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Selectable::SetInteractable(bool v) {
    _interactable = v;
    if (!v) _pressed = false;
    Refresh();
}

bool Selectable::IsInteractable() const {
    if (!_interactable) return false;
    for (const Object* o = gameObject(); o; o = o->Parent()) {
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (g->Enabled() && !g->Interactable()) return false;
        }
    }
    return true;
}

void Selectable::SetTargetGraphic(Graphic* g) {
    _target.Reset(g);
    Refresh();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    Refresh();
}

// Not gated by IsInteractable, so a press ends even if a group was switched off meanwhile.
void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
    Refresh();
}

void Selectable::OnDisable() {
    _pressed = false;
    Refresh();
}

void Selectable::Refresh() {
    Graphic* g = _target.Get();
    if (!g) return;
    if (!IsInteractable()) {
        g->SetTint(_tints.disabled);
    } else {
        g->SetTint(_pressed ? _tints.pressed : _tints.normal);
    }
}

} // namespace engine::ui
