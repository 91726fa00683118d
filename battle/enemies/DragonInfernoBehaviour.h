#pragma once

#include "battle/enemies/FlyingEnemyBase.h"
#include "battle/enemies/EnemyAttacks.h"

namespace varnok {

// "DragonInferno": flies, ranged, with a boss life bar.
class DragonInfernoBehaviour : public BossEnemy<RangedEnemy<FlyingEnemyBase>> {
public:
    float UpDeviationValue() const override { return 1.0f; }
    float SideDeviationValue() const override { return EnemyAttacks::DrawSide(0.1f); }
};

} // namespace varnok
