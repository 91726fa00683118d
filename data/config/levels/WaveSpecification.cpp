/*
 * Totals a wave's difficulty and its number of enemies by walking the spawn order; an empty order
 * gives 0 for both.
 */
#include "data/config/levels/WaveSpecification.h"

#include "data/config/enemies/EnemyConfiguration.h"

namespace varnok {

float WaveSpecification::WaveDifficultyValue(const EnemyConfiguration& enemies) const {
    float sum = 0.0f;
    for (const auto& element : SpawnOrder) {
        // A score of 2.5 with a SpawnCount of 4 adds 10 to the sum.
        sum += enemies.GetEnemySpecification(element.EnemyId).OverallDifficultyScore() * static_cast<float>(element.SpawnCount);
    }
    return sum;
}

int WaveSpecification::EnemyCount() const {
    int count = 0;
    for (const auto& element : SpawnOrder) count += element.SpawnCount;
    return count;
}

} // namespace varnok
