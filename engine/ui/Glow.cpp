/*
 * Draws the light as a single blend between two rounded rectangles, from zero alpha at the outer
 * edge to full colour on the inner one.
 */
#include "engine/ui/Glow.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPainter.h"

#include <algorithm>

namespace engine::ui {

void Glow::Draw(UIPainter& p) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const UIRect r = rt->ScreenRect();
    if (r.Empty()) return;
    const glm::vec2 unit = rt->ScreenScale();
    const glm::vec2 half = glm::clamp(_innerSize * unit, glm::vec2(0.0f), r.Size()) * 0.5f;
    const UIRect inner{r.Center() - half, r.Center() + half};
    const float radius = _cornerRadius * unit.y;
    // The inner corner loses the narrower fade width: in a 100-unit square with a 40-unit middle,
    // a radius of 50 becomes 20.
    const float inset = std::min(r.Width() * 0.5f - half.x, r.Height() * 0.5f - half.y);
    glm::vec4 clear = DrawColor();
    clear.a = 0.0f;
    p.FillBlend(r, radius, clear, inner, std::max(0.0f, radius - inset), DrawColor(), 6);
}

} // namespace engine::ui
