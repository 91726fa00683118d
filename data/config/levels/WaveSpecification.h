#pragma once

#include "data/ids/EnemyId.h"

#include <vector>

namespace varnok {

class EnemyConfiguration;

struct WaveSpawnElement {
    varnok::EnemyId EnemyId;
    int SpawnCount = 0;

    friend bool operator==(const WaveSpawnElement&, const WaveSpawnElement&) = default;
};

// One wave: the enemies in the order they come out of the spawner.
struct WaveSpecification {
    std::vector<WaveSpawnElement> SpawnOrder;
    bool IsABossWave = false;

    // The sum of each enemy's overall difficulty times its count.
    float WaveDifficultyValue(const EnemyConfiguration& enemies) const;
    int EnemyCount() const;

    friend bool operator==(const WaveSpecification&, const WaveSpecification&) = default;
};

} // namespace varnok
