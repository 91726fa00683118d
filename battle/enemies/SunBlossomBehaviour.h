/*
 * Gives a flying enemy its deviation values, zero for up and a DrawSide(0.225) result for side;
 * flight itself comes from FlyingEnemyBase.
 */
#pragma once

#include "battle/enemies/FlyingEnemyBase.h"
#include "battle/enemies/EnemyAttacks.h"

namespace varnok {

// "SunBlossom": flies, melee.
class SunBlossomBehaviour : public FlyingEnemyBase {
public:
    float UpDeviationValue() const override { return 0.0f; }
    float SideDeviationValue() const override { return EnemyAttacks::DrawSide(0.225f); }
};

} // namespace varnok
