#pragma once

#include "battle/towers/PartRecoil.h"
#include "battle/towers/TowerBehaviour.h"

namespace varnok {

// A short wide tube that lobs shells at where its target stood; the barrel dips and a shell
// slides back into it at each shot.
class MortarTower : public TowerBehaviour {
public:
    engine::Ref<engine::Object> _barrel;
    engine::Ref<engine::Object> _decorationAmmoInBarrel;

    bool IsOnShootAngle() override { return CheckShootAngleForTowersWithMuzzle(); }
    void Shoot() override;

protected:
    void Awake() override;
    bool TickEffects(float dt) override;
    void OnDestroy() override;

private:
    PartRecoil _barrelSequence;
    glm::vec3 _shellRest{0.0f};
    glm::vec3 _shellFrom{0.0f};
    float _shellTime = -1.0f;
};

} // namespace varnok
