#pragma once

namespace engine {
class Transform;
namespace ui {
class RectTransform;
}
} // namespace engine

namespace varnok {

// Moves a rectangle under another parent without moving it on the screen.
void ReparentKeepingScreenPlace(engine::ui::RectTransform& rect, engine::Transform* newParent);

} // namespace varnok
