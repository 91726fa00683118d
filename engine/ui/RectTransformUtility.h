#pragma once

#include <glm/glm.hpp>

namespace engine::ui {

class RectTransform;

// Moving UI rectangles to points of the screen, whatever their anchors.
class RectTransformUtility {
public:
    // Sets the anchored position so that the rectangle's pivot lands on a screen pixel (origin
    // bottom left, y up), under its parent's scale.
    static void SetScreenPosition(RectTransform& rt, const glm::vec2& screen);
    // The anchored position that would put the rectangle's pivot on that screen pixel.
    static glm::vec2 AnchoredPositionForScreenPoint(const RectTransform& rt, const glm::vec2& screen);
    // The screen pixel where the rectangle's pivot is.
    static glm::vec2 PivotScreenPoint(const RectTransform& rt);
};

} // namespace engine::ui
