#pragma once

#include "data/stats/RuntimeTowerData.h"
#include "data/ids/BuildingId.h"
#include "engine/Event.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class Object;
class SplinePath;
} // namespace engine

namespace varnok {

class BaseBuildingBehaviour;
class EnemySpawner;
class TowerBehaviour;

// A health bar over one enemy, kept on screen by the battle screens.
class IEnemyHealthBar {
public:
    virtual ~IEnemyHealthBar() = default;
    virtual void UpdateHealth(float ratio) = 0;
    virtual void UpdatePosition(const glm::vec3& worldPosition) = 0;
};

// What the fighting needs of the level, the building manager, the camera and the battle
// screens. Those systems install their answers when they start (Install); until one is
// installed the base answers as a battle that has not begun: wave 0, no wave going on, no
// base, no bars or texts. Tests install small fakes of their own.
class CombatLinks {
public:
    virtual ~CombatLinks() = default;

    static CombatLinks& Current();
    // Null puts the neutral answers back.
    static void Install(CombatLinks* links);

    // The level.
    virtual int CurrentWaveIndex() const { return 0; }
    int CurrentWaveNumber() const { return CurrentWaveIndex() + 1; }
    virtual bool WaveGoingOn() const { return false; }
    virtual std::string LevelName() const { return {}; }
    // The level behaviour's object: the parent of thrown enemy projectiles.
    virtual engine::Object* LevelObject() const { return nullptr; }
    // The campaign's path from the gate's end to the base.
    virtual engine::SplinePath* PathToBase() const { return nullptr; }
    virtual engine::Event<>* CardSelectionStageStarted() { return nullptr; }
    virtual engine::Event<>* BattleStageStarted() { return nullptr; }

    // The building manager.
    virtual BaseBuildingBehaviour* BaseBuilding() const;
    // Throws std::invalid_argument (id + " is not selected for this level!") for a tower kind
    // the battle does not allow.
    virtual RuntimeTowerData GetRuntimeTowerDataOf(const BuildingId& id) const;
    virtual bool TryGetTowerSuitableForRewardedUpgrade(TowerBehaviour*& tower) const {
        tower = nullptr;
        return false;
    }

    // The camera.
    virtual void AddEnemySpawnerToFocus(EnemySpawner* spawner) {}
    virtual void RemoveEnemySpawnerToFocus(EnemySpawner* spawner) {}

    // The battle screens: the pooled health bars and the floating texts (null and nothing
    // while no battle screen has made them).
    virtual IEnemyHealthBar* GetEnemyHealthBar();
    virtual void ReleaseEnemyHealthBar(IEnemyHealthBar* bar);
    virtual void SpawnFriendlyTookDamageText(const glm::vec3& worldPosition, const std::string& text);

    // The level's ground-plane distance from a position to the base; 0 without a base.
    float GetDistanceToBaseBuilding(const glm::vec3& position) const;
};

} // namespace varnok
