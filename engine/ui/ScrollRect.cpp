/*
 * Scrolls a content rectangle behind a viewport by dragging, then lets it glide or spring back
 * once released. OnBeginDrag notes the starting points, OnDrag places the content from them, and
 * LateUpdate samples the speed during the drag and uses it after OnEndDrag. CalculateOffset
 * measures how far the content is past its limits for both dragging and gliding. Resulting moves
 * go through SetContentPosition, which holds locked axes still and reports changes.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void ScrollRect::SetContent(RectTransform* c) {
    _content.Reset(c);
    // Keeps the first speed sample from counting the distance between the old content and the new.
    if (c) _prevPosition = c->AnchoredPosition();
}

void ScrollRect::SetViewport(RectTransform* v) { _viewport.Reset(v); }

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = _viewport.Get()) return v;
    return gameObject()->GetComponent<RectTransform>();
}

// Returns the correction, in UI units, that would bring the content back to its limits after a
// move by delta; zero means it is within them. With a view from 0 to 200 and content from -350 to
// 150, the right edge falls 50 pixels short, which is 25 units at scale 2.
glm::vec2 ScrollRect::CalculateOffset(const glm::vec2& delta) const {
    RectTransform* content = _content.Get();
    RectTransform* view = Viewport();
    if (!content || !view) return glm::vec2(0.0f);
    const glm::vec2 scale = view->ScreenScale();
    UIRect v = view->ScreenRect();
    UIRect c = content->ScreenRect();
    c.min += delta * scale;
    c.max += delta * scale;
    glm::vec2 off(0.0f);
    if (horizontal) {
        // Content no wider than the view is held at the left edge; on the vertical axis below, it
        // is held at the top.
        if (c.Width() <= v.Width() || c.min.x > v.min.x) {
            off.x = v.min.x - c.min.x;
        } else if (c.max.x < v.max.x) {
            off.x = v.max.x - c.max.x;
        }
    }
    if (vertical) {
        if (c.Height() <= v.Height() || c.max.y < v.max.y) {
            off.y = v.max.y - c.max.y;
        } else if (c.min.y > v.min.y) {
            off.y = v.min.y - c.min.y;
        }
    }
    return off / glm::max(scale, glm::vec2(1e-6f));
}

// Turns an overshoot into a smaller one that grows ever more slowly and stays below the view's
// size. An overshoot of 100 in a view of 200 gives 200 * (1 - 1 / 1.275), about 43, with the sign
// kept.
float ScrollRect::RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

void ScrollRect::SetContentPosition(glm::vec2 p) {
    RectTransform* content = _content.Get();
    if (!content) return;
    glm::vec2 old = content->AnchoredPosition();
    if (!horizontal) p.x = old.x;
    if (!vertical) p.y = old.y;
    // Listeners are called after the content has moved, and not at all when the position stays the
    // same.
    if (p != old) {
        content->SetAnchoredPosition(p);
        ValueChanged.Raise(NormalizedPosition());
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* view = Viewport();
    if (!_content || !view) return;
    _dragging = true;
    _velocity = glm::vec2(0.0f);
    // From where the finger went down, so the content stays under it.
    _pointerStart = view->ScreenToLocal(data.pressPosition);
    _contentStart = _content->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* view = Viewport();
    if (!_dragging || !_content || !view) return;
    glm::vec2 pointer = view->ScreenToLocal(data.position);
    // Measured from the start of the drag rather than added up frame by frame, so limits and
    // rubber resistance don't build up an error under the finger.
    glm::vec2 pos = _contentStart + (pointer - _pointerStart);
    glm::vec2 offset = CalculateOffset(pos - _content->AnchoredPosition());
    // Puts the content exactly at its limit. Elastic movement then gives part of the overshoot
    // back: pulled 100 units past in a view of 200, it rests about 43 past.
    pos += offset;
    if (movementType == MovementType::Elastic) {
        const glm::vec2 viewSize = view->Size();
        if (offset.x != 0.0f) pos.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0.0f) pos.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::LateUpdate() {
    RectTransform* content = _content.Get();
    if (!content) return;
    const float dt = Time::UnscaledDeltaTime();
    glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    const glm::vec2 start = content->AnchoredPosition();
    glm::vec2 pos = start;
    if (!_dragging && dt > 0.0f && (offset != glm::vec2(0.0f) || _velocity != glm::vec2(0.0f))) {
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                // A critically damped spring back to the limit.
                float target = pos[axis] + offset[axis];
                float omega = 2.0f / std::max(elasticity, 1e-4f);
                float x = omega * dt;
                // Approximates exp(-x), which keeps the spring stable on long frames. With
                // elasticity 0.1 and a frame of 0.02 s, x is 0.4 and e about 0.67, so content at
                // rest 100 units past its limit moves to about 93.8.
                float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
                float change = pos[axis] - target;
                float temp = (_springVelocity[axis] + omega * change) * dt;
                _springVelocity[axis] = (_springVelocity[axis] - omega * temp) * e;
                float next = target + (change + temp) * e;
                // Snaps at the end, since the curve alone would only creep towards the target.
                if (std::abs(next - target) < 0.01f) {
                    next = target;
                    _springVelocity[axis] = 0.0f;
                }
                pos[axis] = next;
                _velocity[axis] = 0.0f;
            } else if (inertia) {
                // The power of dt makes the slowdown independent of the frame rate: at a rate of
                // 0.1, a speed of 1000 falls to 100 after one second however many frames that
                // takes.
                _velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(_velocity[axis]) < 1.0f) _velocity[axis] = 0.0f;
                pos[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            // CalculateOffset reads the content's real place, so the new position is tried on it,
            // corrected and then undone. Without going back to start, SetContentPosition would see
            // no change and raise no event.
            content->SetAnchoredPosition(pos);
            glm::vec2 o = CalculateOffset(glm::vec2(0.0f));
            pos += o;
            if (o.x != 0.0f) _velocity.x = 0.0f;
            if (o.y != 0.0f) _velocity.y = 0.0f;
            content->SetAnchoredPosition(start);
        }
        SetContentPosition(pos);
    }
    if (_dragging && inertia && dt > 0.0f) {
        glm::vec2 v = (content->AnchoredPosition() - _prevPosition) / dt;
        // Blends in part of the newest speed, a fifth for a 0.02 s frame, so one jerky frame
        // doesn't decide the glide and holding still before release lets it die away.
        _velocity = _velocity + (v - _velocity) * std::min(1.0f, dt * 10.0f);
    }
    _prevPosition = content->AnchoredPosition();
}

// 0 is the left or bottom end and 1 the right or top: a view from 0 to 200 over content from -150
// to 350 gives 150 / 300 = 0.5. Overscrolled content gives values outside 0 to 1. Content that
// fits reports 0 across and 1 up, matching the edges it is held at.
glm::vec2 ScrollRect::NormalizedPosition() const {
    RectTransform* content = _content.Get();
    RectTransform* view = Viewport();
    if (!content || !view) return glm::vec2(0.0f);
    UIRect v = view->ScreenRect();
    UIRect c = content->ScreenRect();
    glm::vec2 out(0.0f);
    float w = c.Width() - v.Width();
    float h = c.Height() - v.Height();
    out.x = w > 0.0f ? (v.min.x - c.min.x) / w : 0.0f;
    out.y = h > 0.0f ? (v.min.y - c.min.y) / h : 1.0f;
    return out;
}

void ScrollRect::SetNormalizedPosition(const glm::vec2& p) {
    RectTransform* content = _content.Get();
    RectTransform* view = Viewport();
    if (!content || !view) return;
    const glm::vec2 scale = glm::max(view->ScreenScale(), glm::vec2(1e-6f));
    UIRect v = view->ScreenRect();
    UIRect c = content->ScreenRect();
    glm::vec2 pos = content->AnchoredPosition();
    float w = c.Width() - v.Width();
    float h = c.Height() - v.Height();
    // Moves by the gap between the wanted and the current left edge; an axis whose content fits is
    // left alone.
    if (w > 0.0f) pos.x += ((v.min.x - std::clamp(p.x, 0.0f, 1.0f) * w) - c.min.x) / scale.x;
    if (h > 0.0f) pos.y += ((v.min.y - std::clamp(p.y, 0.0f, 1.0f) * h) - c.min.y) / scale.y;
    _velocity = glm::vec2(0.0f);
    SetContentPosition(pos);
    // With the speed cleared above, this keeps the jump from being taken for a fling in the next
    // LateUpdate.
    _prevPosition = content->AnchoredPosition();
}

// Passes the current horizontal value back in, so that axis stays put unless it is overscrolled,
// in which case it is clamped to its limit.
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({NormalizedPosition().x, v}); }

} // namespace engine::ui
