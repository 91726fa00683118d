#pragma once

#include "battle/ammo/Ammo.h"

namespace varnok {

// A homing rocket (and the machine gun's bullet) that blasts up to three enemies.
class RocketAmmo : public Ammo {
public:
    float _speed = 1.0f;
    // Radians per second.
    float _turnSpeed = 1.0f;

    int SimultaneousAttackCount() const override { return 3; }

protected:
    void OnFired() override {}
    void OnFixedUpdate() override;
    void DoOnExplode() override;
};

} // namespace varnok
