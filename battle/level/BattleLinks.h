#pragma once

#include "battle/combat/CombatLinks.h"

namespace varnok {

// The fighting's view of the running battle: the level, the building manager and the camera
// answer here while a level is loaded.
class BattleLinks : public CombatLinks {
public:
    int CurrentWaveIndex() const override;
    bool WaveGoingOn() const override;
    std::string LevelName() const override;
    engine::Object* LevelObject() const override;
    engine::SplinePath* PathToBase() const override;
    engine::Event<>* CardSelectionStageStarted() override;
    engine::Event<>* BattleStageStarted() override;
    BaseBuildingBehaviour* BaseBuilding() const override;
    RuntimeTowerData GetRuntimeTowerDataOf(const BuildingId& id) const override;
    bool TryGetTowerSuitableForRewardedUpgrade(TowerBehaviour*& tower) const override;
    void AddEnemySpawnerToFocus(EnemySpawner* spawner) override;
    void RemoveEnemySpawnerToFocus(EnemySpawner* spawner) override;
    void SpawnFriendlyTookDamageText(const glm::vec3& worldPosition, const std::string& text) override;

    static BattleLinks& Shared();
};

} // namespace varnok
