#pragma once

#include "battle/ammo/LaserBeam.h"
#include "battle/towers/TowerBehaviour.h"

namespace varnok {

// A lens dish burning its target with a beam that closes a quarter second after the last shot.
class LaserTower : public TowerBehaviour {
public:
    engine::Ref<LaserBeam> _laserParticle;

    bool IsOnShootAngle() override { return CheckShootAngleForTowersWithMuzzle(); }
    void Shoot() override;
    void OnSpawned() override {
        if (auto* beam = _laserParticle.Get()) beam->SetSelfCloseTime(0.25f);
    }
};

} // namespace varnok
