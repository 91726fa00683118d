/*
 * Gives a ranged flier an up deviation of 1 and a side deviation drawn from [-0.225, 0.225].
 */
#pragma once

#include "battle/enemies/FlyingEnemyBase.h"
#include "battle/enemies/EnemyAttacks.h"

namespace varnok {

// "DragonFire": flies, ranged.
class DragonFireBehaviour : public RangedEnemy<FlyingEnemyBase> {
public:
    float UpDeviationValue() const override { return 1.0f; }
    float SideDeviationValue() const override { return EnemyAttacks::DrawSide(0.225f); }
};

} // namespace varnok
