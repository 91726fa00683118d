#pragma once

#include "battle/enemies/LandEnemyBase.h"
#include "battle/enemies/EnemyAttacks.h"

namespace varnok {

// "Werewolf": walks, melee, with a boss life bar.
class WerewolfBehaviour : public BossEnemy<LandEnemyBase> {
public:
    float UpDeviationValue() const override { return 0.0f; }
    float SideDeviationValue() const override { return EnemyAttacks::DrawSide(0.225f); }
};

} // namespace varnok
