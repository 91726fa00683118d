#pragma once

#include "battle/towers/TowerBehaviour.h"

namespace varnok {

// Aims and keeps its fire timer like any tower but never fires; the rocket tower's template
// uses DoubleRocketTower.
class SingleRocketTower : public TowerBehaviour {
public:
    bool IsOnShootAngle() override { return CheckShootAngleForTowersWithMuzzle(); }
    void Shoot() override {}
};

} // namespace varnok
