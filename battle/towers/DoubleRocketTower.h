#pragma once

#include "battle/towers/DoubleRocketMuzzleBehaviour.h"
#include "battle/towers/TowerBehaviour.h"

#include <vector>

namespace varnok {

// The rocket pod: fires from its tubes in turn.
class DoubleRocketTower : public TowerBehaviour {
public:
    std::vector<engine::Ref<DoubleRocketMuzzleBehaviour>> _muzzles;

    bool IsOnShootAngle() override { return CheckShootAngleForTowersWithMuzzle(); }
    void Shoot() override;
    int MuzzleIndex() const { return _muzzleIndex; }

private:
    int _muzzleIndex = 0;
};

} // namespace varnok
