#pragma once

#include "data/config/levels/EnemyDifficultyCurve.h"
#include "data/config/levels/EnemySpawnTier.h"
#include "data/config/levels/LevelType.h"
#include "data/config/levels/WaveSpecification.h"

#include <string>
#include <vector>

namespace varnok {

// One playable world: a campaign chapter, the tutorial or the daily challenge.
struct WorldSpecification {
    int ChapterNumber = 0;
    // The world's key and the name of its level template.
    std::string LevelName;
    std::string LevelPromotionText;
    int BaseBuildingHealth = 0;
    std::string LevelImage;
    varnok::EnemySpawnTier EnemySpawnTier = varnok::EnemySpawnTier::TierOne;
    std::vector<WaveSpecification> WaveSpecifications;
    std::vector<EnemyDifficultyCurve> EnemyDifficultyCurves;
    varnok::LevelType LevelType = varnok::LevelType::Campaign;
    std::string TowerRangeIndicatorMaterial;

    WorldSpecification() = default;
    // What the level sheet import makes: every other field empty, tier one, a campaign world.
    WorldSpecification(int chapterNumber, std::string levelName, std::vector<WaveSpecification> waves);

    int WaveCount() const { return static_cast<int>(WaveSpecifications.size()); }

    bool TryGetDifficultyCurvesOf(const EnemyId& enemyId, EnemyDifficultyCurve& curve) const;
    const EnemyDifficultyCurve* FindDifficultyCurvesOf(const EnemyId& enemyId) const;

    // The enemy's curve at waveNumber / WaveCount, or 0 when the world has no curve for it or
    // no waves at all.
    float GetHealthMultiplierAt(int waveNumber, const EnemyId& enemyId) const;
    float GetMovementSpeedMultiplierAt(int waveNumber, const EnemyId& enemyId) const;
    float GetDroppedCoinMultiplierAt(int waveNumber, const EnemyId& enemyId) const;
    // The world name is not consulted.
    float GetAttackDamageMultiplierAt(const std::string& worldName, int waveNumber, const EnemyId& enemyId) const;

private:
    float Evaluate(const engine::AnimationCurve EnemyDifficultyCurve::*curve, int waveNumber, const EnemyId& enemyId) const;
};

} // namespace varnok
