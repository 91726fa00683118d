#pragma once

#include "battle/enemies/LandEnemyBase.h"
#include "battle/enemies/EnemyAttacks.h"

namespace varnok {

// "SnakeNaga": walks, melee, with a boss life bar.
class SnakeNagaBehaviour : public BossEnemy<LandEnemyBase> {
public:
    float UpDeviationValue() const override { return 0.0f; }
    float SideDeviationValue() const override { return EnemyAttacks::DrawSide(0.1f); }
};

} // namespace varnok
