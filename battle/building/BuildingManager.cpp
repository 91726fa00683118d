/*
 * Keeps track of the placed buildings and the one at hand, and turns touches into grabbing, moving
 * and placing. OnInitialize gathers the battle's towers, restores saved buildings and starts the
 * base; ToggleBuildingMode then opens and closes touch input. The building at hand is either new,
 * from CreateBuildable, or grabbed from the grid by a tap. The flag _hasNewBuildingAtHand tells
 * them apart and decides between placing and relocating. Changes of the held building go through
 * SetBuildableAtHand, which keeps selection, swipe input and indicators in step.
 */
#include "battle/building/BuildingManager.h"

#include "battle/SystemTemplate.h"
#include "battle/base/BaseBuildingBehaviour.h"
#include "battle/building/BattleTowers.h"
#include "battle/building/BuildableObjectBehaviour.h"
#include "battle/building/PathBehaviour.h"
#include "battle/effects/ParticlePoolController.h"
#include "battle/grid/BuildablePlacementIndicatorGroup.h"
#include "battle/grid/GroundSquareBehaviour.h"
#include "battle/level/LevelManager.h"
#include "battle/level/VarnokCampaignLevelBehaviour.h"
#include "battle/managers/CameraManager.h"
#include "battle/towers/BaseBuildingTower.h"
#include "battle/towers/TowerBehaviour.h"
#include "core/input/TvkInputController.h"
#include "core/logger/TvkLogger.h"
#include "core/sound/HapticController.h"
#include "core/sound/SoundController.h"
#include "core/utils/CollectionExtensions.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "data/stats/BattleStatsController.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/Templates.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace varnok {

namespace {
const engine::TemplateRegistration registration = SystemTemplate<BuildingManager>("BuildingManager");

// Missing player data and no chosen world both give an empty string instead of an error.
std::string WorldToPlay() {
    PlayerDataController* playerData = PlayerDataController::Instance();
    if (!playerData || !playerData->HasPlayerData()) return {};
    return playerData->GetSelectedWorldToPlay().value_or(std::string());
}

glm::vec3 RoundToCell(const glm::vec3& p) {
    // Cells sit on whole coordinates at height 0. In the default rounding mode halves go to the
    // even neighbour, so 2.5 becomes 2 and 3.5 becomes 4.
    return {static_cast<float>(std::nearbyint(static_cast<double>(p.x))), 0.0f, static_cast<float>(std::nearbyint(static_cast<double>(p.z)))};
}
} // namespace

void BuildingManager::OnInitialize() {
    _towerLayer = engine::LayerMask::GetMask("Tower");
    _pathLayer = engine::LayerMask::GetMask("Path");
    if (BattleStatsController* stats = BattleStatsController::Instance()) {
        _statChanged = stats->StatChanged.Subscribe([this](StatId id, float) { OnAStatChanged(id); });
    }
    BattleStatsController::SetTowerDataSource([](const BuildingId& id) {
        // The manager is looked up at each call instead of being captured, so a request made while
        // none exists throws rather than reaching a dead object.
        BuildingManager* self = Instance();
        if (!self) throw std::invalid_argument(id.ToString() + " is not selected for this level!");
        return self->GetRuntimeTowerDataOf(id);
    });

    VarnokLevelBehaviour* level = LevelManager::RunningLevel();
    if (!level) throw std::logic_error("There is no level to build on.");
    _gridController.Reset(level->GridController());
    _defaultSpawnPosition = level->GetDefaultBuildPosition();

    // Has to be filled before RestoreFromSave, which checks each saved tower against this list.
    _towersOfLevel = TowersOfBattle();
    _towersOfLevel.reserve(8);
    PlayerDataController& playerData = *PlayerDataController::Instance();
    // TowersOfBattle leaves the base gun out; it is added here, with the player's level as its
    // own, so that GetRuntimeTowerDataOf can answer for it too.
    _towersOfLevel.push_back({BuildingId::BaseBuildingTower, ItemTier::Normal, playerData.GetPlayerLevel()});

    const auto bases = engine::FindObjectsOfType<BaseBuildingBehaviour>(true);
    _baseBuilding.Reset(bases.empty() ? nullptr : bases.front());
    if (auto* indicators = level->gameObject()->GetComponentInChildren<BuildablePlacementIndicatorGroup>(true)) {
        _buildablePlacementIndicatorGroup.Reset(indicators);
    }

    const UnfinishedLevelData* record = level->RestoredRecord();
    if (record) RestoreFromSave();
    if (BaseBuildingBehaviour* base = BaseBuilding()) {
        // Without a restored record, -1 makes the base start at full health.
        base->Initialize(record ? record->BaseHp : -1.0f);
        _baseExploded = base->Exploded.Subscribe([](BaseBuildingBehaviour* exploded) {
            if (VarnokLevelBehaviour* running = LevelManager::RunningLevel()) running->OnBaseExploded(exploded);
        });
    }
    if (BuildablePlacementIndicatorGroup* indicators = PlacementIndicators()) indicators->Initialize();
}

// Needs a running level with a restored record. Buildings are handled in saved order and each is
// put on the grid before the next is tested, so the test sees the ones already standing.
void BuildingManager::RestoreFromSave() {
    const UnfinishedLevelData& record = *LevelManager::RunningLevel()->RestoredRecord();
    const BuildingConfiguration& buildings = GameConfiguration::Current().BuildingConfiguration();
    for (const PlacedBuildingData& saved : record.PlacedBuildings) {
        // The gun belongs to the base and is started by the base's Initialize, so it is not built
        // a second time.
        if (saved.BuildingId == BuildingId::BaseBuildingTower) continue;
        // A building this battle cannot have (not a building, a tower no longer in the deck)
        // or cannot stand where it was is left out rather than breaking the resume.
        if (!buildings.IsAPlaceableBuilding(saved.BuildingId) ||
            (buildings.IsTower(saved.BuildingId) && !IsTowerOfLevel(saved.BuildingId))) {
            TvkLogger::LogError("The saved building " + saved.BuildingId.ToString() + " is not part of this battle; it is left out.");
            continue;
        }
        BuildableObjectBehaviour* building = Instantiate(saved.BuildingId);
        if (!building) continue;
        // The transform comes first, because the squares are looked up from the build points,
        // which move with it.
        building->transform().SetPositionAndRotation(saved.Position, saved.Rotation);
        _squaresBuffer.clear();
        if (_gridController) _gridController->GetGroundSquaresBelow(building->BuildPoints(), _squaresBuffer);
        if (!GridController::CheckPlaceabilityAtGroundSquares(_squaresBuffer)) {
            TvkLogger::LogError("The saved building " + saved.BuildingId.ToString() + " does not fit on the grid; it is left out.");
            // Destroyed at once, so the rejected building is gone before the next one is handled.
            engine::Object::DestroyImmediate(building->gameObject());
            continue;
        }
        // Placing from a save lands the building within this call and skips the completion events,
        // sound and particles.
        PlaceNewBuilding(building, true);
    }
}

void BuildingManager::OnShutdown() {
    // The stat, swipe and touch callbacks hold this manager, so they have to be cut before it
    // goes.
    _baseExploded.Disconnect();
    _statChanged.Disconnect();
    SubscribeSwipe(false);
    SubscribeInput(false);
    for (TowerBehaviour* tower : _towers) tower->Stop();
}

RuntimeTowerData BuildingManager::GetRuntimeTowerDataOf(const BuildingId& id) const {
    for (const RuntimeTowerData& data : _towersOfLevel) {
        if (data.BuildingId == id) return data;
    }
    // An unknown tower is an error for the caller; IsTowerOfLevel asks the same question without
    // throwing.
    throw std::invalid_argument(id.ToString() + " is not selected for this level!");
}

bool BuildingManager::IsTowerOfLevel(const BuildingId& id) const {
    return std::any_of(_towersOfLevel.begin(), _towersOfLevel.end(), [&](const RuntimeTowerData& d) { return d.BuildingId == id; });
}

void BuildingManager::OnUpdate() {
    // The base gun is not in _towers, so it gets its calls through the base, here and in the fixed
    // update.
    for (TowerBehaviour* tower : _towers) tower->OnUpdate();
    if (BaseBuildingBehaviour* base = BaseBuilding()) {
        if (TowerBehaviour* gun = base->Tower()) gun->OnUpdate();
    }
}

void BuildingManager::OnFixedUpdate() {
    for (TowerBehaviour* tower : _towers) tower->OnFixedUpdate();
    if (BaseBuildingBehaviour* base = BaseBuilding()) {
        if (TowerBehaviour* gun = base->Tower()) gun->OnFixedUpdate();
    }
}

void BuildingManager::OnAStatChanged(const StatId& statId) {
    const auto& related = GameConfiguration::Current().BuildingConfiguration().TowerRelatedStats;
    // Stats outside the configured list do not touch the towers, which saves recalculating them
    // all.
    if (std::find(related.begin(), related.end(), statId) == related.end()) return;
    for (TowerBehaviour* tower : _towers) tower->ReCalculateStats();
}

bool BuildingManager::TryGetTowerSuitableForRewardedUpgrade(TowerBehaviour*& tower) const {
    std::vector<TowerBehaviour*> candidates;
    for (TowerBehaviour* t : _towers) {
        if (!t->UpgradedWithRewarded) candidates.push_back(t);
    }
    // One of the towers not yet upgraded this way is picked at random; with none left, the result
    // is false and tower is null.
    tower = candidates.empty() ? nullptr : CollectionExtensions::GetRandomElement(candidates);
    return tower != nullptr;
}

void BuildingManager::SubscribeInput(bool subscribe) {
    // Dropping both connections first means that enabling twice in a row still leaves one
    // subscription to each event.
    _touchStarted.Disconnect();
    _touchingCompleted.Disconnect();
    if (!subscribe) return;
    _touchStarted = TvkInputController::OnTouchStarted.Subscribe([this](glm::vec3 p, bool ui) { OnTouchStarted(p, ui); });
    _touchingCompleted = TvkInputController::OnTouchingCompleted.Subscribe(
        [this](glm::vec3 p, bool ui, bool tap) { OnTouchingCompleted(p, ui, tap); });
}

void BuildingManager::SubscribeSwipe(bool subscribe) {
    // Already in the wanted state, so a swipe in progress keeps its connection when one held
    // building follows another.
    if (subscribe == _swiped.Connected()) return;
    _swiped.Disconnect();
    if (subscribe) _swiped = TvkInputController::Swiped.Subscribe([this](glm::vec3 d) { OnSwiped(d); });
}

void BuildingManager::ToggleBuildingMode(bool enabled) {
    // Kept for PlaceNewBuilding, which shows or hides a new tower's range by it.
    _buildingMode = enabled;
    if (!enabled) {
        // Forgets the touch in progress, so a later stage does not take it for a drag of the held
        // building.
        _tapStartedOnBuildableAtHand = false;
        // A tower picked up from the grid is never left hanging when the card stage ends.
        if (HasBuildableAtHand() && !_hasNewBuildingAtHand) ReturnBuildableAtHandToOriginalPosition();
    }
    SubscribeInput(enabled);
    for (TowerBehaviour* tower : _towers) tower->ToggleRangeIndicator(enabled);
}

bool BuildingManager::PointerRay(engine::Ray& ray) const {
    engine::Camera* camera = CameraManager::MainCamera();
    if (!camera) return false;
    // The pointer is kept in viewport coordinates, where 0.5, 0.5 is the centre of the screen.
    // Without a main camera the ray stays unset and the result is false.
    ray = camera->ViewportPointToRay({_lastPointerViewportPosition.x, _lastPointerViewportPosition.y});
    return true;
}

// Has two modes. With firstOnly the first entry in the buffer decides, even if it has no building
// above it; otherwise the hits are searched for the building at hand, so it is found among others
// on the same ray. Hits beyond the buffer's size are not seen.
BuildableObjectBehaviour* BuildingManager::BuildableHitBy(const engine::Ray& ray, int layerMask, bool firstOnly) {
    const int hits = engine::Physics::RaycastNonAlloc(ray, _firstTouchRaycastHits, engine::Physics::Infinity, layerMask);
    for (int i = 0; i < hits; ++i) {
        engine::Collider* collider = _firstTouchRaycastHits[static_cast<std::size_t>(i)].collider;
        auto* building = collider ? collider->gameObject()->GetComponentInParent<BuildableObjectBehaviour>() : nullptr;
        if (firstOnly) return building;
        if (building && building == BuildableAtHand()) return building;
    }
    return nullptr;
}

bool BuildingManager::CheckIfClickedOnBuildingAtHand() {
    engine::Ray ray;
    if (!HasBuildableAtHand() || !PointerRay(ray)) return false;
    // Both layers count because a path piece can be at hand as well; TryFetchTowerUnderTap looks
    // at the tower layer alone, so a tap does not grab a placed path piece.
    return BuildableHitBy(ray, _pathLayer | _towerLayer, false) != nullptr;
}

void BuildingManager::OnTouchStarted(const glm::vec3& position, bool) {
    _lastPointerViewportPosition = position;
    // Decided once per touch: only a touch that began on the held building drags it and places it
    // on release, even if the finger later leaves it.
    _tapStartedOnBuildableAtHand = CheckIfClickedOnBuildingAtHand();
}

void BuildingManager::OnSwiped(const glm::vec3&) {
    // The swipe's own vector is not used; the first touch's present position is, and without a
    // valid touch the last known position stands.
    if (TvkInputController* input = TvkInputController::Instance(); input && !input->Touches().empty() && input->Touches().front().IsValid) {
        _lastPointerViewportPosition = input->Touches().front().CurrentViewportPosition;
    }
    // A duration of 0 makes the building keep up with the finger, jumping from cell to cell
    // because the target is rounded.
    if (_tapStartedOnBuildableAtHand) MoveBuildableAtHand(GetMovePosition(), 0.0f);
}

void BuildingManager::OnTouchingCompleted(const glm::vec3& position, bool isOnUi, bool wasATap) {
    // The touch has ended: its last position is where the ray goes.
    _lastPointerViewportPosition = position;
    // Releasing the touch does not place a new building, and a tap does not grab another tower
    // while a new one is at hand.
    if (_hasNewBuildingAtHand) return;
    if (wasATap) {
        if (!isOnUi) TryFetchTowerUnderTap();
        return;
    }
    // The end of a drag that began on the held building is an attempt to put it down.
    if (_tapStartedOnBuildableAtHand) TryToPlaceBuildingAtHand();
}

void BuildingManager::TryFetchTowerUnderTap() {
    engine::Ray ray;
    BuildableObjectBehaviour* tapped = PointerRay(ray) ? BuildableHitBy(ray, _towerLayer, true) : nullptr;
    // Tapping the tower already at hand changes nothing; it stays lifted.
    if (tapped && tapped == BuildableAtHand()) return;
    if (tapped) {
        // The tower held so far goes home first, since that call works on the building at hand,
        // which is about to change.
        if (HasBuildableAtHand()) ReturnBuildableAtHandToOriginalPosition();
        const auto sides = tapped->SideBuildPointTransforms();
        // The tower's cells are freed while it is held, so its own footprint does not stand in the
        // way when it is put back or shifted by one cell.
        if (_gridController) _gridController->RemoveBuildableOver(*tapped->BuildPoints().front(), sides);
        // Grabbed before it moves, so the cell recorded here is the one it can return to.
        SetBuildableAtHand(tapped, true);
        tapped->TryStartReplacement();
        return;
    }
    if (HasBuildableAtHand()) ReturnBuildableAtHandToOriginalPosition();
    SetBuildableAtHand(nullptr, true);
}

glm::vec3 BuildingManager::GetGroundCellPositionAtRay(const engine::Ray& ray) const {
    const float denominator = glm::dot(ray.direction, _buildPlane.normal);
    // A ray almost parallel to the ground has no usable crossing and would divide by nearly 0; it
    // gives the zero position, as does a plane behind the camera.
    if (std::fabs(denominator) < 1e-6f) return glm::vec3(0.0f);
    // Solves for the point where the ray meets the plane. With an upward normal and plane distance
    // 0, a ray from (0, 8, 0) along (0.6, -0.8, 0) gives -8 / -0.8 = 10, which is the cell at x =
    // 6.
    const float distance = -(glm::dot(ray.origin, _buildPlane.normal) + _buildPlane.distance) / denominator;
    if (distance <= 0.0f) return glm::vec3(0.0f);
    return RoundToCell(ray.origin + ray.direction * distance);
}

glm::vec3 BuildingManager::GetMovePosition() const {
    engine::Ray ray;
    return PointerRay(ray) ? GetGroundCellPositionAtRay(ray) : glm::vec3(0.0f);
}

glm::vec3 BuildingManager::GetGroundCellPositionAtCenterOfTheScreen() const {
    engine::Camera* camera = CameraManager::MainCamera();
    return camera ? GetGroundCellPositionAtRay(camera->ViewportPointToRay({0.5f, 0.5f})) : glm::vec3(0.0f);
}

BuildableObjectBehaviour* BuildingManager::Instantiate(const BuildingId& id) {
    const std::string& templateName = GameConfiguration::Current().BuildingConfiguration().GetTemplateOf(WorldToPlay(), id);
    VarnokLevelBehaviour* level = LevelManager::RunningLevel();
    engine::Object* object = engine::Templates::Instantiate(templateName, level ? level->gameObject() : nullptr);
    auto* building = object->GetComponent<BuildableObjectBehaviour>();
    if (!building) {
        // The object is removed before the throw, so a wrong template leaves nothing behind in the
        // level.
        engine::Object::DestroyImmediate(object);
        throw std::invalid_argument("The building template \"" + templateName + "\" has no buildable object.");
    }
    building->Initialize(id);
    return building;
}

BuildableObjectBehaviour* BuildingManager::CreateBuildable(const BuildingId& id) {
    // A tower picked up from the grid goes back to its cells before a new one comes.
    if (HasBuildableAtHand() && !_hasNewBuildingAtHand) ReturnBuildableAtHandToOriginalPosition();
    // Must come after the return above, which ends in SetBuildableAtHand(nullptr) and would clear
    // the flag again.
    _hasNewBuildingAtHand = true;
    BuildableObjectBehaviour* building = Instantiate(id);
    building->transform().SetPosition(GetPositionForNewBuildable(*building));
    GroundSquareBelowUpdatedForTutorial.Raise(_gridController ? _gridController->GetGroundSquareAtPositionUnsafe(building->transform().Position()) : nullptr);
    // Passed as not grabbed: a new building has no cell to go back to, so none is recorded.
    SetBuildableAtHand(building, false);
    BuildingSpawnedForTutorial.Raise(building);
    return building;
}

glm::vec3 BuildingManager::GetPositionForNewBuildable(BuildableObjectBehaviour& building) {
    // Towers appear near the middle of the screen, where the player is looking; other kinds start
    // at the path's end square, or at the default position outside a campaign level.
    if (building.PlaceableBuildingType == PlaceableBuildingType::Tower) return GetEmptyPositionBasedOnScreenCenter(building);
    auto* campaign = dynamic_cast<VarnokCampaignLevelBehaviour*>(LevelManager::RunningLevel());
    GroundSquareBehaviour* end = campaign ? campaign->PathEndSquare() : nullptr;
    return end ? end->transform().Position() : _defaultSpawnPosition;
}

glm::vec3 BuildingManager::GetEmptyPositionBasedOnScreenCenter(BuildableObjectBehaviour& building) {
    GroundSquareBehaviour* centre = _gridController ? _gridController->GetGroundSquareAtPositionUnsafe(GetGroundCellPositionAtCenterOfTheScreen()) : nullptr;
    if (!centre) return _defaultSpawnPosition;
    GroundSquareBehaviour* single[1] = {centre};
    if (CanBuildableBePlacedOnSquares(building, single)) return centre->transform().Position();
    // Searches outwards from the centre, distance 1 to 5, and takes the first square that suits,
    // so the tower lands as near the centre as it can. When none suits, the default position is
    // used.
    for (int d = 1; d <= 5; ++d) {
        for (GroundSquareBehaviour* s : _gridController->GetCellsAtDistance(*centre, d)) {
            single[0] = s;
            if (CanBuildableBePlacedOnSquares(building, single)) return s->transform().Position();
        }
    }
    return _defaultSpawnPosition;
}

bool BuildingManager::CanBuildableBePlacedOnSquares(const BuildableObjectBehaviour& building,
                                                     std::span<GroundSquareBehaviour* const> squares) const {
    VarnokLevelBehaviour* level = LevelManager::RunningLevel();
    // The grid's own test comes first for every kind; the level then applies the rules for towers
    // or paths, and other kinds are refused.
    if (!level || !GridController::CheckPlaceabilityAtGroundSquares(squares)) return false;
    switch (building.PlaceableBuildingType) {
    case PlaceableBuildingType::Tower: return level->CheckIfPlaceIsSuitableForPlacingTower(squares);
    case PlaceableBuildingType::Path: return level->CheckIfPlaceIsSuitableForPlacingPath(squares, building.Path.Get());
    default: return false;
    }
}

bool BuildingManager::CanBuildableAtHandBePlaced() {
    BuildableObjectBehaviour* building = BuildableAtHand();
    if (!building || !_gridController) return false;
    _gridController->GetGroundSquaresBelow(building->BuildPoints(), _squaresBuffer);
    return CanBuildableBePlacedOnSquares(*building, _squaresBuffer);
}

void BuildingManager::SetBuildableAtHand(BuildableObjectBehaviour* building, bool wasGrabbed) {
    // Setting the same building again, or null with an empty hand, does nothing: no event is
    // raised and the new-building flag stays as it is.
    if (building == BuildableAtHand()) return;
    // The previous building gets its collider back before the reference to it is replaced.
    if (BuildableObjectBehaviour* previous = BuildableAtHand()) previous->ToggleSelectedStatus(false);
    _buildableAtHand.Reset(building);
    NewBuildableSet.Raise(building);
    SubscribeSwipe(building != nullptr);
    if (building) {
        building->ToggleSelectedStatus(true);
        // The home cell that ReturnBuildableAtHandToOriginalPosition uses; it is recorded for
        // grabbed buildings only.
        if (wasGrabbed) _grabbedBuildableInitialCoordinates = GridController::ConvertPositionToCoordinate(building->transform().Position());
        if (BuildablePlacementIndicatorGroup* indicators = PlacementIndicators()) indicators->SetTarget(building);
        UpdatePlaceabilityView();
        return;
    }
    if (wasGrabbed) _grabbedBuildableInitialCoordinates = {0, 0};
    // Emptying the hand ends the new state in each case, whether the building was placed, returned
    // or cancelled.
    _hasNewBuildingAtHand = false;
    if (BuildablePlacementIndicatorGroup* indicators = PlacementIndicators()) indicators->SetTarget(nullptr);
}

void BuildingManager::UpdatePlaceabilityView() {
    BuildablePlacementIndicatorGroup* indicators = PlacementIndicators();
    // While the indicators are missing or inactive the check is not made, and the tutorial event
    // is not raised either.
    if (!indicators || !indicators->gameObject()->ActiveInHierarchy()) return;
    const bool placeable = CanBuildableAtHandBePlaced();
    indicators->SetPlaceabilityColor(placeable);
    PlaceabilityCheckDoneForTutorial.Raise(placeable);
}

void BuildingManager::MoveBuildableAtHand(const glm::vec3& target, float duration) {
    BuildableObjectBehaviour* building = BuildableAtHand();
    // Targets are whole cells, so less than 0.1 away means the building is there already; this
    // keeps a swipe within one cell from repeating the move and its haptic.
    if (!building || glm::distance(building->transform().Position(), target) < 0.1f) return;
    // The glide can outlast the building, so the callback goes through this reference and stops if
    // the building is gone.
    engine::Ref<BuildableObjectBehaviour> moved(building);
    building->Move(target, duration, [this, moved] {
        BuildableObjectBehaviour* b = moved.Get();
        if (!b) return;
        GroundSquareBelowUpdatedForTutorial.Raise(_gridController ? _gridController->GetGroundSquareAtPositionUnsafe(b->transform().Position()) : nullptr);
        // The building may have left the hand during the glide, as it does on its way home, and
        // the colour must then not follow it.
        if (b == BuildableAtHand()) UpdatePlaceabilityView();
        if (HapticController* haptic = HapticController::Instance()) haptic->PlaySoftHaptic();
    });
}

void BuildingManager::RotateBuildableAtHand() {
    BuildableObjectBehaviour* building = BuildableAtHand();
    if (!building) return;
    // Turning carries the side points to other cells, so placeability is checked again once the
    // turn is complete.
    building->Rotate([this] { UpdatePlaceabilityView(); });
}

void BuildingManager::ReturnBuildableAtHandToOriginalPosition() {
    const glm::vec3 target(static_cast<float>(_grabbedBuildableInitialCoordinates.XCoordinate), 0.0f,
                           static_cast<float>(_grabbedBuildableInitialCoordinates.YCoordinate));
    // The glide has to start before the relocation, which empties the hand; it then runs alongside
    // the drop. The grid's Y coordinate is the world's z.
    MoveBuildableAtHand(target, 0.2f);
    RelocateBuildingAtHand(target);
}

void BuildingManager::RelocateBuildingAtHand(const glm::vec3& position) {
    BuildableObjectBehaviour* building = BuildableAtHand();
    if (!building) return;
    building->PlayPlaceAnimation(nullptr, nullptr, false);
    if (_gridController) {
        // The side cells are those around the cell it lands on, not where its side points are
        // while it still glides there.
        const glm::vec3 offset = position - building->transform().Position();
        std::vector<GridController::GridCoordinates> sides;
        for (engine::Transform* t : building->SideBuildPointTransforms()) {
            // A building at (5, 0, 5) going home to (2, 0, 3) has an offset of (-3, 0, -2), so its
            // side point at (6, 0, 5) is entered at (3, 0, 3).
            sides.push_back(GridController::ConvertPositionToCoordinate(t->Position() + offset));
        }
        _gridController->ChangeObjectOverCells(building->gameObject(), GridController::ConvertPositionToCoordinate(position), sides);
    }
    SetBuildableAtHand(nullptr, true);
    TowerReplacedForTutorial.Raise();
}

void BuildingManager::TryToPlaceBuildingAtHand() {
    BuildableObjectBehaviour* building = BuildableAtHand();
    if (!building) return;
    if (!CanBuildableAtHandBePlaced()) {
        glm::vec3 p = building->transform().Position();
        // A shake cut short by the next attempt can leave the building below the ground; the new
        // shake has to start from height 0 to end there.
        p.y = 0.0f;
        building->transform().SetPosition(p);
        building->PlayUnavailablePlacementAnimation();
        if (SoundController* sound = SoundController::Instance()) sound->PlayCannotPlaceBuildableSound();
        // After a refusal the building stays at hand, so the player can drag it elsewhere.
        return;
    }
    if (CameraManager* camera = CameraManager::Instance()) camera->FocusCameraTo(&building->transform(), 0.0f, true);
    if (_hasNewBuildingAtHand) {
        PlaceNewBuilding(building, false);
    } else {
        RelocateBuildingAtHand(building->BuildPoints().front()->Position());
    }
}

void BuildingManager::DoOnNewBuildingPlacementCancelled() {
    if (_gridController) _gridController->ClearHoveredCoordinates();
    if (BuildableObjectBehaviour* building = BuildableAtHand()) building->DestroyBuildable();
    // The hand is emptied before the event, so listeners of PlacingCancelled find no building
    // held.
    SetBuildableAtHand(nullptr, true);
    PlacingCancelled.Raise();
}

void BuildingManager::PlaceBuildingFromSave(BuildableObjectBehaviour* building) { PlaceNewBuilding(building, true); }

void BuildingManager::PlaceNewBuilding(BuildableObjectBehaviour* building, bool isFromSave) {
    if (auto* tower = building->GetComponent<TowerBehaviour>()) {
        // Towers go into _towers and get update calls from then on; other buildings are only kept
        // in a list of their own.
        tower->DoOnNewlyPlaced();
        _towers.push_back(tower);
        tower->ToggleRangeIndicator(_buildingMode);
    } else {
        _otherBuildableObjects.push_back(building);
    }
    engine::Ref<BuildableObjectBehaviour> placed(building);
    // The selection is cleared as the drop starts and the completion work waits for the landing. A
    // restored building gets no completion action, so resuming a level does not replay events and
    // sounds for each one.
    building->PlayPlaceAnimation([this] { ClearBuildableSelection(); },
                                 isFromSave ? BuildableObjectBehaviour::Action()
                                            : [this, placed] {
                                                  if (BuildableObjectBehaviour* b = placed.Get()) DoOnPlacementCompleted(b);
                                              },
                                 isFromSave);
    if (_gridController) {
        // The cells are taken at once, while the body is still falling, so nothing else can be put
        // there before it lands.
        _gridController->PlaceBuildable(building->gameObject(), building->BuildPoints().front()->Position(), building->SideBuildPointTransforms());
    }
}

void BuildingManager::DoOnPlacementCompleted(BuildableObjectBehaviour* building) {
    // Reached only by newly placed buildings, not by restored or relocated ones. A path piece is
    // announced first, so listeners to APathAdded have run before the general completion event.
    if (building->PlaceableBuildingType == PlaceableBuildingType::Path) APathAdded.Raise(building->Path.Get());
    BuildingPlacementCompleted.Raise(building);
    BuiltForTutorial.Raise(building);
    if (SoundController* sound = SoundController::Instance()) sound->PlayBuildablePlacedSound();
    if (HapticController* haptic = HapticController::Instance()) haptic->PlaySoftHaptic();
    if (ParticlePoolController* particles = ParticlePoolController::Instance()) particles->SpawnBuildDropParticleAt(building->transform().Position());
}

} // namespace varnok
