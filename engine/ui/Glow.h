#pragma once

#include "engine/ui/Graphic.h"

namespace engine::ui {

// A soft light: its colour at full strength over an inner rectangle in the middle, fading to
// nothing at the edge of its own rectangle, every pixel drawn once. Both shapes have rounded
// corners; a corner radius of half the size makes the light round.
class Glow : public Graphic {
public:
    // In UI units.
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float r) { _cornerRadius = r; }
    // The full-strength middle, in UI units; the rest of the rectangle is the fade.
    const glm::vec2& InnerSize() const { return _innerSize; }
    void SetInnerSize(const glm::vec2& size) { _innerSize = size; }

    void Draw(UIPainter& painter) override;

private:
    float _cornerRadius = 0.0f;
    glm::vec2 _innerSize{0.0f};
};

} // namespace engine::ui
