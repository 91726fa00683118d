/*
 * Keeps the barrel's kick with the tower and advances it from TickEffects, so the base class ticks
 * it only while it plays.
 */
#pragma once

#include "battle/towers/PartRecoil.h"
#include "battle/towers/TowerBehaviour.h"

namespace varnok {

// Twin barrels that kick back at each bullet.
class MachineGunTower : public TowerBehaviour {
public:
    engine::Ref<engine::Object> _barrel;

    bool IsOnShootAngle() override { return CheckShootAngleForTowersWithMuzzle(); }
    void Shoot() override;

protected:
    void Awake() override;
    bool TickEffects(float dt) override {
        _barrelSequence.Tick(dt);
        return _barrelSequence.Playing();
    }
    void OnDestroy() override {
        TowerBehaviour::OnDestroy();
        // Puts a barrel caught in mid-kick back at its rest position.
        _barrelSequence.Stop();
    }

private:
    PartRecoil _barrelSequence;
};

} // namespace varnok
