/*
 * Shows, moves and tints a single marker; tinting does nothing when no renderer is set.
 */
#include "battle/grid/BuildablePlacementIndicator.h"

#include "engine/Object.h"
#include "engine/render/MeshRenderer.h"

namespace varnok {

void BuildablePlacementIndicator::ToggleVisibility(bool visible) { gameObject()->SetActive(visible); }

void BuildablePlacementIndicator::PlaceUnder(engine::Transform& target) {
    transform().SetParent(&target, false);
    // Clearing the local offset and rotation puts the marker exactly on its new parent, whatever
    // it had under the last one.
    transform().SetLocalPosition(glm::vec3(0.0f));
    transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void BuildablePlacementIndicator::SetMaterialColorTo(const engine::Color& color) {
    if (engine::MeshRenderer* renderer = _renderer.Get()) renderer->material()->SetColor(color);
}

} // namespace varnok
