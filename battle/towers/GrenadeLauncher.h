#pragma once

#include "battle/towers/MuzzleController.h"
#include "battle/towers/TowerBehaviour.h"

namespace varnok {

// A drum of muzzles firing homing grenades in turn.
class GrenadeLauncher : public TowerBehaviour {
public:
    engine::Ref<MuzzleController> _muzzleController;

    bool IsOnShootAngle() override { return CheckShootAngleForTowersWithMuzzle(); }
    void Shoot() override;

protected:
    // A muzzle may start its kick on its own; the drum knows whether one kicks.
    bool TickEffects(float dt) override {
        if (auto* c = _muzzleController.Get()) c->Tick(dt);
        return true;
    }
};

} // namespace varnok
