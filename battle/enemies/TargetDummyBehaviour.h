/*
 * Sets the deviation of a walking enemy: none upwards, and sideways whatever
 * EnemyAttacks::DrawSide returns for 0.225.
 */
#pragma once

#include "battle/enemies/LandEnemyBase.h"
#include "battle/enemies/EnemyAttacks.h"

namespace varnok {

// "TargetDummy": walks, melee.
class TargetDummyBehaviour : public LandEnemyBase {
public:
    float UpDeviationValue() const override { return 0.0f; }
    float SideDeviationValue() const override { return EnemyAttacks::DrawSide(0.225f); }
};

} // namespace varnok
