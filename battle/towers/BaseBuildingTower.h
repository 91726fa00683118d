#pragma once

#include "battle/towers/PartRecoil.h"
#include "battle/towers/TowerBehaviour.h"

namespace varnok {

// The gun on top of the player's base: a machine gun ticked after the placed towers.
class BaseBuildingTower : public TowerBehaviour {
public:
    engine::Ref<engine::Object> _barrel;

    void Initialize() override;
    bool IsOnShootAngle() override { return CheckShootAngleForTowersWithMuzzle(); }
    void Shoot() override;

protected:
    bool TickEffects(float dt) override {
        _barrelSequence.Tick(dt);
        return _barrelSequence.Playing();
    }
    void OnDestroy() override {
        TowerBehaviour::OnDestroy();
        _barrelSequence.Stop();
    }

private:
    PartRecoil _barrelSequence;
};

} // namespace varnok
