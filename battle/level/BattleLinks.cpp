/*
 * Answers questions about the running battle by forwarding them to the level, building, camera and
 * floating UI objects that exist at that moment. Nothing is cached, so each call looks its source
 * up again and follows a change of level. When a source is absent, level queries give a neutral
 * value, building queries fall back to CombatLinks, and camera and text requests are dropped.
 */
#include "battle/level/BattleLinks.h"

#include "battle/ui/FloatingTextSpawnController.h"
#include "battle/ui/FloatingUiObjectsController.h"
#include "battle/base/BaseBuildingBehaviour.h"
#include "battle/building/BuildingManager.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/level/LevelManager.h"
#include "battle/level/VarnokCampaignLevelBehaviour.h"
#include "battle/managers/CameraManager.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"

#include <cstdlib>

namespace varnok {

BattleLinks& BattleLinks::Shared() {
    // Built on the first call and shared by every later one.
    static BattleLinks links;
    return links;
}

int BattleLinks::CurrentWaveIndex() const {
    VarnokLevelBehaviour* level = LevelManager::RunningLevel();
    // Zero is also what a level at index 0 gives, so it does not prove that a level is running.
    return level ? level->CurrentWaveIndex : 0;
}

bool BattleLinks::WaveGoingOn() const {
    VarnokLevelBehaviour* level = LevelManager::RunningLevel();
    return level && level->WaveGoingOn();
}

std::string BattleLinks::LevelName() const {
    VarnokLevelBehaviour* level = LevelManager::RunningLevel();
    return level ? level->LevelName() : std::string();
}

engine::Object* BattleLinks::LevelObject() const {
    VarnokLevelBehaviour* level = LevelManager::RunningLevel();
    return level ? level->gameObject() : nullptr;
}

engine::SplinePath* BattleLinks::PathToBase() const {
    // The cast gives null both when no level runs and when the running one is not a campaign
    // level, so either case has no path.
    auto* campaign = dynamic_cast<VarnokCampaignLevelBehaviour*>(LevelManager::RunningLevel());
    return campaign ? campaign->PathToBase.Get() : nullptr;
}

// The event is a member of the level: the pointer is null without one and must not be kept beyond
// that level's life.
engine::Event<>* BattleLinks::CardSelectionStageStarted() {
    VarnokLevelBehaviour* level = LevelManager::RunningLevel();
    return level ? &level->CardSelectionStageStarted : nullptr;
}

engine::Event<>* BattleLinks::BattleStageStarted() {
    VarnokLevelBehaviour* level = LevelManager::RunningLevel();
    return level ? &level->BattleStageStarted : nullptr;
}

BaseBuildingBehaviour* BattleLinks::BaseBuilding() const {
    BuildingManager* buildings = BuildingManager::Instance();
    // Falls back when there is no manager and also when the manager has no base building yet.
    return buildings && buildings->BaseBuilding() ? buildings->BaseBuilding() : CombatLinks::BaseBuilding();
}

RuntimeTowerData BattleLinks::GetRuntimeTowerDataOf(const BuildingId& id) const {
    BuildingManager* buildings = BuildingManager::Instance();
    return buildings ? buildings->GetRuntimeTowerDataOf(id) : CombatLinks::GetRuntimeTowerDataOf(id);
}

bool BattleLinks::TryGetTowerSuitableForRewardedUpgrade(TowerBehaviour*& tower) const {
    BuildingManager* buildings = BuildingManager::Instance();
    // Only a missing manager leads to the fallback; a manager that finds no tower has the final
    // word with false.
    if (!buildings) return CombatLinks::TryGetTowerSuitableForRewardedUpgrade(tower);
    return buildings->TryGetTowerSuitableForRewardedUpgrade(tower);
}

void BattleLinks::AddEnemySpawnerToFocus(EnemySpawner* spawner) {
    // The camera is given the spawner's transform, and RemoveEnemySpawnerToFocus passes the same
    // pointer to undo it.
    if (CameraManager* camera = CameraManager::Instance(); camera && spawner) camera->AddEnemySpawnerToFocus(&spawner->transform());
}

void BattleLinks::RemoveEnemySpawnerToFocus(EnemySpawner* spawner) {
    if (CameraManager* camera = CameraManager::Instance(); camera && spawner) camera->RemoveEnemySpawnerToFocus(&spawner->transform());
}

void BattleLinks::SpawnFriendlyTookDamageText(const glm::vec3& worldPosition, const std::string& text) {
    engine::Camera* camera = CameraManager::MainCamera();
    // The text is "-" and the damage.
    const float damage = text.size() > 1 ? std::strtof(text.c_str() + 1, nullptr) : 0.0f;
    FloatingUiObjectsController* floating = FloatingUiObjectsController::Instance();
    // The text lives in screen space, so the world position is converted once, at the moment of
    // spawning; without a main camera nothing is shown.
    if (camera && floating) floating->FloatingTextSpawnController().SpawnFriendlyTookDamageText(camera->WorldToScreenPoint(worldPosition), damage);
}

} // namespace varnok
