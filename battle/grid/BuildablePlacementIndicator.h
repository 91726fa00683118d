#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class MeshRenderer;
class Transform;
} // namespace engine

namespace varnok {

// One marker square under the building the player holds.
class BuildablePlacementIndicator : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> _renderer;

    void ToggleVisibility(bool visible);
    void PlaceUnder(engine::Transform& target);
    void SetMaterialColorTo(const engine::Color& color);
};

} // namespace varnok
