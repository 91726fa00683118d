/*
 * Converts between screen pixels and anchored positions by measuring how far the pivot is from the
 * wanted pixel and adding that distance, in the parent's units, to the current position.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

glm::vec2 RectTransformUtility::PivotScreenPoint(const RectTransform& rt) {
    const UIRect r = rt.ScreenRect();
    return r.min + rt.Pivot() * r.Size();
}

glm::vec2 RectTransformUtility::AnchoredPositionForScreenPoint(const RectTransform& rt, const glm::vec2& screen) {
    const RectTransform* parent = rt.ParentRect();
    glm::vec2 scale = parent ? parent->ScreenScale() : glm::vec2(Canvas::DefaultScaleFactor());
    // A parent scaled to nothing shows nothing anywhere; keep the position as it is.
    if (scale.x == 0.0f || scale.y == 0.0f) return rt.AnchoredPosition();
    // Anchored positions are scaled by the parent, not by the rectangle itself: 40 pixels at
    // parent scale 2 add 20 units.
    return rt.AnchoredPosition() + (screen - PivotScreenPoint(rt)) / scale;
}

void RectTransformUtility::SetScreenPosition(RectTransform& rt, const glm::vec2& screen) {
    rt.SetAnchoredPosition(AnchoredPositionForScreenPoint(rt, screen));
}

} // namespace engine::ui
