/*
 * Gives a walking enemy its deviation values: up is fixed at zero, side is drawn by
 * EnemyAttacks::DrawSide from 0.225.
 */
#pragma once

#include "battle/enemies/LandEnemyBase.h"
#include "battle/enemies/EnemyAttacks.h"

namespace varnok {

// "Shell": walks, melee.
class ShellBehaviour : public LandEnemyBase {
public:
    float UpDeviationValue() const override { return 0.0f; }
    float SideDeviationValue() const override { return EnemyAttacks::DrawSide(0.225f); }
};

} // namespace varnok
