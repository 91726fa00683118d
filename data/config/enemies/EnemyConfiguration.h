#pragma once

#include "data/config/ConfigurationAsset.h"
#include "data/config/enemies/EnemySpecification.h"

#include <vector>

namespace varnok {

// Every enemy kind, and the factor on every enemy's health that remote configuration may set.
class EnemyConfiguration : public ConfigurationAsset {
public:
    EnemyConfiguration() : ConfigurationAsset("EnemyConfiguration") {}

    std::vector<EnemySpecification> _enemySpecifications;
    float _enemiesHealthMultiplier = 1.0f;

    // A copy of the kind's record with its health multiplied by the current factor.
    EnemySpecification GetEnemySpecification(const EnemyId& enemyId) const;
    const EnemySpecification* FindEnemy(const EnemyId& enemyId) const;

    // Takes the remote factor. One that is not a finite number above 0 cannot be played with
    // and is refused: the local default 1 holds and a warning is logged.
    void ApplyRemoteValues(float remoteHealthMultiplier);
};

} // namespace varnok
