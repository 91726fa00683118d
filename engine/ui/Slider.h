#pragma once

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

// A value between a minimum and a maximum, set by pressing or dragging along the slider from
// left to right. The fill rectangle stretches to the value; the handle stands at it.
class Slider : public Selectable, public IDragHandler {
public:
    Event<float> ValueChanged;

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool v);
    float Value() const { return _value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float v);

    void SetFillRect(RectTransform* r);
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    void Apply(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const glm::vec2& screen);

    float _min = 0.0f;
    float _max = 1.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
    Ref<RectTransform> _fill;
    Ref<RectTransform> _handle;
};

} // namespace engine::ui
