#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {

class RectTransform;

// Scrolls a content rectangle inside a viewport by dragging, with inertia after a flick. Elastic
// movement lets the content be pulled past its ends and springs it back; clamped movement stops
// there. The viewport should carry a RectMask so the content is cut at its edges.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Elastic, Clamped };

    Event<glm::vec2> ValueChanged;

    void SetContent(RectTransform* content);
    RectTransform* Content() const { return _content.Get(); }
    // The rectangle the content shows through; the scroll rect's own when not set.
    void SetViewport(RectTransform* viewport);
    RectTransform* Viewport() const;

    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the elastic spring takes to bring the content back.
    float elasticity = 0.1f;
    bool inertia = true;
    // The share of speed left after one second.
    float decelerationRate = 0.135f;

    // 0..1 on each axis: 0 shows the left or bottom end, 1 the right or top end.
    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(const glm::vec2& p);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);
    glm::vec2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = glm::vec2(0.0f); }
    bool Dragging() const { return _dragging; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    void LateUpdate() override;

private:
    // How far (UI units) the content must move to sit inside its limits after moving by delta.
    glm::vec2 CalculateOffset(const glm::vec2& delta) const;
    void SetContentPosition(glm::vec2 p);
    static float RubberDelta(float overStretch, float viewSize);

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _dragging = false;
    glm::vec2 _pointerStart{0.0f};
    glm::vec2 _contentStart{0.0f};
    glm::vec2 _velocity{0.0f};
    glm::vec2 _prevPosition{0.0f};
    glm::vec2 _springVelocity{0.0f};
};

} // namespace engine::ui
