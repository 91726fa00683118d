/*
 * Gives a ranged walker no up deviation and a side deviation drawn from [-0.1, 0.1] at each call.
 */
#pragma once

#include "battle/enemies/LandEnemyBase.h"
#include "battle/enemies/EnemyAttacks.h"

namespace varnok {

// "Blossom": walks, ranged.
class BlossomBehaviour : public RangedEnemy<LandEnemyBase> {
public:
    float UpDeviationValue() const override { return 0.0f; }
    float SideDeviationValue() const override { return EnemyAttacks::DrawSide(0.1f); }
};

} // namespace varnok
