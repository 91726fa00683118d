/*
 * Sets how far a flying enemy deviates: nothing upwards, and sideways whatever
 * EnemyAttacks::DrawSide returns for 0.225; its body handling is inherited.
 */
#pragma once

#include "battle/enemies/FlyingEnemyBase.h"
#include "battle/enemies/EnemyAttacks.h"

namespace varnok {

// "SunflowerFairy": flies, melee.
class SunFlowerFairyBehaviour : public FlyingEnemyBase {
public:
    float UpDeviationValue() const override { return 0.0f; }
    float SideDeviationValue() const override { return EnemyAttacks::DrawSide(0.225f); }
};

} // namespace varnok
