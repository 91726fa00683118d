#pragma once

#include "battle/towers/TowerBehaviour.h"

namespace engine {
class ParticleSystem;
}

namespace varnok {

class EnemyBaseBehaviour;

// The flame and ice towers: a capsule from the turret head along its aim, striking every enemy
// in it and showing a spray sized to the range the tower had when it was placed.
class SprayTower : public TowerBehaviour {
public:
    static constexpr float CapsuleRadius = 0.35f;

    engine::Ref<engine::ParticleSystem> _sprayParticle;
    float _particleScaleMultiplier = 0.5f;

    bool IsOnShootAngle() override { return CheckShootAngleForTowersWithMuzzle(); }
    void Shoot() override;
    void OnSpawned() override;

protected:
    // What the strike does to each enemy besides the damage.
    virtual void OnStruck(EnemyBaseBehaviour& enemy) {}
};

} // namespace varnok
