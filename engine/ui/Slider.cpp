/*
 * Keeps a number within a range and shows it through the anchors of a fill and a handle. Setters
 * and pointer input both end in Apply, which limits the value, stores it, moves the visuals and
 * only then raises ValueChanged, so a listener already sees the new state.
 */
#include "engine/ui/Slider.h"

#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Slider::SetRange(float min, float max) {
    _min = std::min(min, max);
    _max = std::max(min, max);
    // Applying the old value again pulls it into the new range and notifies if that moved it.
    Apply(_value, true);
}

void Slider::SetWholeNumbers(bool v) {
    _wholeNumbers = v;
    Apply(_value, true);
}

void Slider::SetValue(float v) { Apply(v, true); }
void Slider::SetValueWithoutNotify(float v) { Apply(v, false); }

// An empty range gives 0 instead of dividing by zero.
float Slider::NormalizedValue() const { return _max > _min ? (_value - _min) / (_max - _min) : 0.0f; }

void Slider::SetNormalizedValue(float v) { SetValue(_min + (_max - _min) * std::clamp(v, 0.0f, 1.0f)); }

void Slider::Apply(float v, bool notify) {
    // NaN or infinity leaves the value as it was.
    if (!std::isfinite(v)) return;
    v = std::clamp(v, _min, _max);
    if (_wholeNumbers) v = std::round(v);
    bool changed = v != _value;
    _value = v;
    UpdateVisuals();
    if (changed && notify) ValueChanged.Raise(v);
}

void Slider::SetFillRect(RectTransform* r) {
    _fill.Reset(r);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    _handle.Reset(r);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    if (RectTransform* f = _fill.Get()) {
        // At 25 in a range of 0 to 100, n is 0.25 and the fill spans the left quarter.
        f->SetAnchors({0.0f, 0.0f}, {n, 1.0f});
        f->SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
    }
    if (RectTransform* h = _handle.Get()) {
        h->SetAnchors({n, 0.0f}, {n, 1.0f});
        h->SetAnchoredPosition({0.0f, 0.0f});
    }
}

void Slider::SetFromPointer(const glm::vec2& screen) {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    UIRect r = rt->ScreenRect();
    if (r.Width() <= 0.0f) return;
    SetNormalizedValue((screen.x - r.min.x) / r.Width());
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

} // namespace engine::ui
