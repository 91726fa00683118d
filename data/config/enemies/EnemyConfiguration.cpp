/*
 * Hands out enemy records whose health is scaled by one shared multiplier, which ApplyRemoteValues
 * sets. A new multiplier affects later calls only, not copies already handed out.
 */
#include "data/config/enemies/EnemyConfiguration.h"

#include "core/logger/TvkLogger.h"

#include <cmath>
#include <stdexcept>

namespace varnok {

const EnemySpecification* EnemyConfiguration::FindEnemy(const EnemyId& enemyId) const {
    for (const auto& record : _enemySpecifications) {
        if (record.EnemyId == enemyId) return &record;
    }
    return nullptr;
}

EnemySpecification EnemyConfiguration::GetEnemySpecification(const EnemyId& enemyId) const {
    const EnemySpecification* record = FindEnemy(enemyId);
    if (!record) throw std::invalid_argument("No entry for EnemyId [" + enemyId.ToString() + "] in [_enemySpecifications]");
    // Scaling a copy keeps repeated calls from compounding: with a base health of 100 and a factor
    // of 1.5, each call gives 150.
    EnemySpecification copy = *record;
    copy.BaseHealth *= _enemiesHealthMultiplier;
    return copy;
}

void EnemyConfiguration::ApplyRemoteValues(float remoteHealthMultiplier) {
    // NaN compares false with everything, so the test against 0 alone would let it through.
    if (!std::isfinite(remoteHealthMultiplier) || remoteHealthMultiplier <= 0.0f) {
        TvkLogger::LogWarning("The remote enemy health multiplier " + std::to_string(remoteHealthMultiplier) +
                              " is not a number above 0; the local default 1 is used.");
        // This also drops a factor accepted by an earlier call.
        _enemiesHealthMultiplier = 1.0f;
        return;
    }
    _enemiesHealthMultiplier = remoteHealthMultiplier;
}

} // namespace varnok
