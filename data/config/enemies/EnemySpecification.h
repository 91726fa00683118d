#pragma once

#include "data/ids/EnemyId.h"

namespace varnok {

// One enemy kind's numbers before any wave scaling.
struct EnemySpecification {
    varnok::EnemyId EnemyId;
    float BaseHealth = 0.0f;
    float BaseDamage = 0.0f;
    // Attacks per second.
    float BaseAttackSpeed = 0.0f;
    // World units per second.
    float BaseMovementSpeed = 0.0f;
    int BaseCoinAmountToBeDropped = 0;
    int BaseAttackRange = 0;
    bool IsBoss = false;

    float AttackDifficultyScore() const { return BaseDamage / (BaseAttackSpeed > 0.0f ? BaseAttackSpeed : 1.0f); }
    float DefenseDifficultyScore() const { return BaseHealth * BaseMovementSpeed; }
    float OverallDifficultyScore() const { return AttackDifficultyScore() * DefenseDifficultyScore(); }
};

} // namespace varnok
