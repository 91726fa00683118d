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
    // The drum knows whether a muzzle kicks; one that starts a kick on its own says so.
    bool TickEffects(float dt) override {
        MuzzleController* c = _muzzleController.Get();
        return c && c->Tick(dt, *this);
    }
};

} // namespace varnok
