#pragma once

#include "data/resource/ResourceContainer.h"
#include "engine/Event.h"

#include <cstdint>

namespace varnok {

class BuildableObjectBehaviour;
class EnemyBaseBehaviour;

// The tally of one battle: coins and gems collected, enemies killed, towers built.
class LevelStatsContainer {
public:
    int CollectedGold = 0;
    int CollectedGem = 0;
    int KilledEnemies = 0;
    int BuiltTowers = 0;

    LevelStatsContainer() = default;
    // A resumed level continues from the saved coin and gem amounts.
    explicit LevelStatsContainer(const ResourceContainer& earned);
    LevelStatsContainer(const LevelStatsContainer&) = delete;
    LevelStatsContainer& operator=(const LevelStatsContainer&) = delete;

    void StartListening();
    // The kill that ends a level stops the listening from inside the death's raise; it is
    // counted all the same, whether this tally's handler comes before or after the one that
    // ended the level.
    void StopListening();
    bool IsListening() const { return _listening; }
    void OnGemCollected(int amount) { CollectedGem += amount; }
    ResourceContainer GetEarnedResourcesAsContainer() const;

private:
    void OnEnemyDied();

    bool _listening = false;
    uint64_t _lastCountedDeathRaise = 0;
    engine::ScopedConnection _goldCollected;
    engine::ScopedConnection _enemyDied;
    engine::ScopedConnection _buildingPlaced;
};

} // namespace varnok
