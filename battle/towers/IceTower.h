#pragma once

#include "battle/enemies/EnemyBaseBehaviour.h"
#include "battle/towers/SprayTower.h"

namespace varnok {

// A crystal spraying frost: its strikes also slow by a quarter for 0.35 s.
class IceTower : public SprayTower {
public:
    static constexpr float SlowRatio = 0.25f;
    static constexpr float SlowDuration = 0.35f;

protected:
    void OnStruck(EnemyBaseBehaviour& enemy) override { enemy.GetMovementComponent().ApplySlow(SlowRatio, SlowDuration); }
};

} // namespace varnok
