#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <memory>
#include <string>

namespace engine {
class MeshRenderer;
class Tween;
} // namespace engine

namespace varnok {

// The disc on the ground that shows a tower's range while the player builds.
class TowerRangeIndicator : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> _renderer;

    // The disc spans the range on both sides of the tower and its own cell.
    void AdjustWithAttackRange(float range);
    void PlayToggleTween(bool open);
    void ToggleIndicator(bool open) { PlayToggleTween(open); }
    void PlayRotateTween(bool open);
    // A translucent disc in the world's named colour.
    void SetMaterialNamed(const std::string& name);
    float Range() const { return _range; }

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<engine::Tween> _toggleTween;
    std::shared_ptr<engine::Tween> _rotateTween;
    float _range = 0.0f;
};

} // namespace varnok
