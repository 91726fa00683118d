#pragma once

#include "battle/ammo/Ammo.h"

namespace varnok {

// A homing grenade that blasts up to seven enemies.
class GrenadeAmmo : public Ammo {
public:
    float _speed = 6.0f;
    // Radians per second.
    float _turnSpeed = 6.0f;

    int SimultaneousAttackCount() const override { return 7; }

protected:
    void OnFired() override {}
    void OnFixedUpdate() override;
    void DoOnExplode() override;
};

} // namespace varnok
