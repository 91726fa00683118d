#pragma once

#include "battle/grid/GridController.h"
#include "core/gamesystem/GameSystemBase.h"
#include "data/ids/BuildingId.h"
#include "data/ids/StatId.h"
#include "data/stats/RuntimeTowerData.h"
#include "engine/Event.h"
#include "engine/Plane.h"
#include "engine/Ray.h"
#include "engine/Ref.h"
#include "engine/physics/RaycastHit.h"

#include <array>
#include <glm/glm.hpp>
#include <vector>

namespace varnok {

class BaseBuildingBehaviour;
class BuildablePlacementIndicatorGroup;
class BuildableObjectBehaviour;
class GroundSquareBehaviour;
class PathBehaviour;
class TowerBehaviour;

// Everything the player builds: which towers this battle may use at which tier and level, the
// rebuilding of a resumed level, the building of a chosen card with a free place for it,
// dragging, rotating, picking up and putting down on the grid, and the announcement of a
// finished placement. It owns the base and ticks every placed tower and then the base gun.
class BuildingManager : public GameSystemBase<BuildingManager> {
public:
    static inline engine::Event<GroundSquareBehaviour*> GroundSquareBelowUpdatedForTutorial;
    static inline engine::Event<bool> PlaceabilityCheckDoneForTutorial;
    static inline engine::Event<> TowerReplacedForTutorial;
    // Declared for the tutorials, never raised.
    static inline engine::Event<GroundSquareBehaviour*> GroundSquareSelectedForTutorial;
    static inline engine::Event<BuildableObjectBehaviour*> BuiltForTutorial;
    static inline engine::Event<BuildableObjectBehaviour*> BuildingSpawnedForTutorial;
    // A newly built path piece finished landing.
    static inline engine::Event<PathBehaviour*> APathAdded;
    // A newly built building finished landing (never for restored or relocated ones).
    engine::Event<BuildableObjectBehaviour*> BuildingPlacementCompleted;
    // The new building at hand was discarded.
    engine::Event<> PlacingCancelled;
    // The building at hand changed (null: none).
    engine::Event<BuildableObjectBehaviour*> NewBuildableSet;

    const std::vector<TowerBehaviour*>& Towers() const { return _towers; }
    const std::vector<BuildableObjectBehaviour*>& OtherBuildings() const { return _otherBuildableObjects; }
    bool AnyTowerPlaced() const { return !_towers.empty(); }
    bool HasBuildableAtHand() const { return _buildableAtHand.Get() != nullptr; }
    BuildableObjectBehaviour* BuildableAtHand() const { return _buildableAtHand.Get(); }
    bool HasNewBuildingAtHand() const { return _hasNewBuildingAtHand; }
    bool TapStartedOnBuildableAtHand() const { return _tapStartedOnBuildableAtHand; }
    BaseBuildingBehaviour* BaseBuilding() const { return _baseBuilding.Get(); }
    bool BuildingModeEnabled() const { return _buildingMode; }
    const std::vector<RuntimeTowerData>& TowersOfLevel() const { return _towersOfLevel; }
    BuildablePlacementIndicatorGroup* PlacementIndicators() const { return _buildablePlacementIndicatorGroup.Get(); }

    // std::invalid_argument (id + " is not selected for this level!") for a tower kind that is
    // neither in this battle nor the base gun.
    RuntimeTowerData GetRuntimeTowerDataOf(const BuildingId& id) const;
    bool IsTowerOfLevel(const BuildingId& id) const;

    // The battle panels, for a picked building card.
    BuildableObjectBehaviour* CreateBuildable(const BuildingId& id);
    // The build controls.
    void TryToPlaceBuildingAtHand();
    void RotateBuildableAtHand();
    void DoOnNewBuildingPlacementCancelled();
    // The level's stage switches.
    void ToggleBuildingMode(bool enabled);
    bool TryGetTowerSuitableForRewardedUpgrade(TowerBehaviour*& tower) const;
    void PlaceBuildingFromSave(BuildableObjectBehaviour* building);
    void MoveBuildableAtHand(const glm::vec3& target, float duration);

    // Input (viewport positions of the main camera).
    void OnTouchStarted(const glm::vec3& position, bool isOnUi);
    void OnTouchingCompleted(const glm::vec3& position, bool isOnUi, bool wasATap);
    void OnSwiped(const glm::vec3& delta);

    void OnUpdate() override;
    void OnFixedUpdate() override;

    // The ground cell under a ray: (x, 0, z) rounded to the nearest integers, ties to even;
    // the origin for a ray parallel to the ground or pointing away from it.
    glm::vec3 GetGroundCellPositionAtRay(const engine::Ray& ray) const;
    glm::vec3 GetEmptyPositionBasedOnScreenCenter(BuildableObjectBehaviour& building);
    bool CanBuildableBePlacedOnSquares(const BuildableObjectBehaviour& building, std::span<GroundSquareBehaviour* const> squares) const;
    bool CanBuildableAtHandBePlaced();

protected:
    void OnInitialize() override;
    void OnShutdown() override;

private:
    BuildableObjectBehaviour* Instantiate(const BuildingId& id);
    void RestoreFromSave();
    void PlaceNewBuilding(BuildableObjectBehaviour* building, bool isFromSave);
    void DoOnPlacementCompleted(BuildableObjectBehaviour* building);
    void SetBuildableAtHand(BuildableObjectBehaviour* building, bool wasGrabbed);
    void ClearBuildableSelection() { SetBuildableAtHand(nullptr, true); }
    void UpdatePlaceabilityView();
    void ReturnBuildableAtHandToOriginalPosition();
    void RelocateBuildingAtHand(const glm::vec3& position);
    void TryFetchTowerUnderTap();
    bool CheckIfClickedOnBuildingAtHand();
    BuildableObjectBehaviour* BuildableHitBy(const engine::Ray& ray, int layerMask, bool firstOnly);
    glm::vec3 GetPositionForNewBuildable(BuildableObjectBehaviour& building);
    glm::vec3 GetMovePosition() const;
    glm::vec3 GetGroundCellPositionAtCenterOfTheScreen() const;
    bool PointerRay(engine::Ray& ray) const;
    void OnAStatChanged(const StatId& statId);
    void SubscribeInput(bool subscribe);
    void SubscribeSwipe(bool subscribe);

    std::vector<TowerBehaviour*> _towers;
    std::vector<BuildableObjectBehaviour*> _otherBuildableObjects;
    engine::Ref<BuildablePlacementIndicatorGroup> _buildablePlacementIndicatorGroup;
    int _towerLayer = 0;
    int _pathLayer = 0;
    engine::Ref<BaseBuildingBehaviour> _baseBuilding;
    bool _tapStartedOnBuildableAtHand = false;
    engine::Ref<BuildableObjectBehaviour> _buildableAtHand;
    glm::vec3 _defaultSpawnPosition{0.0f};
    GridController::GridCoordinates _grabbedBuildableInitialCoordinates;
    std::vector<RuntimeTowerData> _towersOfLevel;
    engine::Ref<GridController> _gridController;
    std::array<engine::RaycastHit, 4> _firstTouchRaycastHits{};
    bool _hasNewBuildingAtHand = false;
    engine::Plane _buildPlane{glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f)};
    bool _buildingMode = false;
    glm::vec3 _lastPointerViewportPosition{0.5f, 0.5f, 0.0f};
    std::vector<GroundSquareBehaviour*> _squaresBuffer;
    engine::ScopedConnection _statChanged;
    engine::ScopedConnection _baseExploded;
    engine::ScopedConnection _touchStarted;
    engine::ScopedConnection _touchingCompleted;
    engine::ScopedConnection _swiped;
};

} // namespace varnok
