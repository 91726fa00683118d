#pragma once

#include "data/config/buildings/PlaceableBuildingType.h"
#include "data/ids/BuildingId.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {
class BoxCollider;
class Transform;
} // namespace engine

namespace varnok {

class PathBehaviour;

// The root of every building the player places: its footprint (one main build point and any
// side points), its kind and the animations of handling it: lifted while handled, dropped
// when put down, pulsing when selected, shaking when refused, turning and gliding.
class BuildableObjectBehaviour : public engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr float _buildDropHeight = 1.0f;
    static constexpr float _placementTweenDuration = 0.2f;

    engine::Event<bool> SelectionStatusChanged;

    // Set by the template.
    engine::Ref<engine::Object> MainBody;
    std::vector<engine::Ref<engine::Object>> SideBuildPoints;
    engine::Ref<engine::Object> MainBuildPoint;
    varnok::PlaceableBuildingType PlaceableBuildingType = varnok::PlaceableBuildingType::None;
    engine::Ref<PathBehaviour> Path;
    engine::Ref<engine::BoxCollider> SelectionCollider;

    // MainBuildPoint followed by the side points, built by Initialize.
    const std::vector<engine::Transform*>& BuildPoints() const { return _buildPoints; }
    std::vector<engine::Transform*> SideBuildPointTransforms() const;
    const varnok::BuildingId& BuildingId() const { return _buildingId; }
    bool IsBeingRelocated() const { return _isBeingRelocated; }

    void Initialize(const varnok::BuildingId& id);
    void TryStartReplacement();
    void LiftForReplace();
    void PlayPlaceAnimation(Action doOnStart, Action doOnComplete, bool isInstant);
    void PlayUnavailablePlacementAnimation();
    void ToggleSelectedStatus(bool isSelected);
    void Rotate(Action completeAction);
    void Move(const glm::vec3& target, float duration, Action completeAction);
    void DestroyBuildable();
    bool IsRotating() const { return _rotateTween && _rotateTween->IsActive(); }

protected:
    void OnDestroy() override;

private:
    static void KillTween(std::shared_ptr<engine::Tween>& tween);

    varnok::BuildingId _buildingId;
    std::vector<engine::Transform*> _buildPoints;
    std::shared_ptr<engine::Tween> _selectionTween, _placementTween, _rotateTween, _moveTween, _vibrationTween;
    bool _isBeingRelocated = false;
    glm::vec3 _originalSelectionColliderSize{1.0f};
    glm::vec3 _originalSelectionColliderCenter{0.0f};
    glm::vec3 _restScale{1.0f};
};

} // namespace varnok
