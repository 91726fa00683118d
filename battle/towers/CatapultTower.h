#pragma once

#include "battle/towers/TowerBehaviour.h"

namespace engine {
class Animator;
}

namespace varnok {

// A throwing arm that lobs a stone at where its target stood.
class CatapultTower : public TowerBehaviour {
public:
    engine::Ref<engine::Animator> Animator;

    bool IsOnShootAngle() override { return CheckShootAngleForTowersWithMuzzle(); }
    void Shoot() override;
};

} // namespace varnok
