/*
 * Works out how an enemy is scaled at a given wave of a world. The four multiplier getters each
 * choose one curve and hand it to Evaluate, which finds the enemy's entry and reads that curve at
 * the wave's share of the world. An enemy without an entry is an ordinary result here, reported as
 * null, false or 0 and not as an exception.
 */
#include "data/config/levels/WorldSpecification.h"

namespace varnok {

WorldSpecification::WorldSpecification(int chapterNumber, std::string levelName, std::vector<WaveSpecification> waves)
    : ChapterNumber(chapterNumber), LevelName(std::move(levelName)), WaveSpecifications(std::move(waves)) {}

// The first entry with the id wins. The pointer leads into EnemyDifficultyCurves, so changing that
// vector can invalidate it.
const EnemyDifficultyCurve* WorldSpecification::FindDifficultyCurvesOf(const EnemyId& enemyId) const {
    for (const auto& curve : EnemyDifficultyCurves) {
        if (curve.EnemyId == enemyId) return &curve;
    }
    return nullptr;
}

bool WorldSpecification::TryGetDifficultyCurvesOf(const EnemyId& enemyId, EnemyDifficultyCurve& curve) const {
    if (const auto* found = FindDifficultyCurvesOf(enemyId)) {
        curve = *found;
        return true;
    }
    // A miss resets the output, so nothing from an earlier lookup stays in it.
    curve = EnemyDifficultyCurve();
    return false;
}

float WorldSpecification::Evaluate(const engine::AnimationCurve EnemyDifficultyCurve::*curve, int waveNumber,
                                   const EnemyId& enemyId) const {
    const EnemyDifficultyCurve* curves = FindDifficultyCurvesOf(enemyId);
    // A world without waves has no position to read a curve at.
    if (!curves || WaveCount() == 0) return 0.0f;
    // Both numbers become floats before the division; as integers, wave 5 of 20 would give 0
    // instead of 0.25. The result is not clamped, so a wave past WaveCount reads the curve beyond
    // 1.
    return (curves->*curve).Evaluate(static_cast<float>(waveNumber) / static_cast<float>(WaveCount()));
}

float WorldSpecification::GetHealthMultiplierAt(int waveNumber, const EnemyId& enemyId) const {
    return Evaluate(&EnemyDifficultyCurve::HealthCurve, waveNumber, enemyId);
}

float WorldSpecification::GetMovementSpeedMultiplierAt(int waveNumber, const EnemyId& enemyId) const {
    return Evaluate(&EnemyDifficultyCurve::MovementSpeedCurve, waveNumber, enemyId);
}

float WorldSpecification::GetDroppedCoinMultiplierAt(int waveNumber, const EnemyId& enemyId) const {
    return Evaluate(&EnemyDifficultyCurve::DroppedCoinCurve, waveNumber, enemyId);
}

float WorldSpecification::GetAttackDamageMultiplierAt(const std::string&, int waveNumber, const EnemyId& enemyId) const {
    return Evaluate(&EnemyDifficultyCurve::AttackDamageCurve, waveNumber, enemyId);
}

} // namespace varnok
