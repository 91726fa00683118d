#pragma once

#include "battle/enemies/LandEnemyBase.h"
#include "battle/enemies/EnemyAttacks.h"

namespace varnok {

// "PoisonBomb": walks, self-destructing, with the poison sound.
class PoisonBombBehaviour : public SelfDestructingEnemy<LandEnemyBase, EnemyAttacks::BombSound::Poison> {
public:
    float UpDeviationValue() const override { return 0.0f; }
    float SideDeviationValue() const override { return EnemyAttacks::DrawSide(0.225f); }
};

} // namespace varnok
