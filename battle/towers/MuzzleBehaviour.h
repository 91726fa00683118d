#pragma once

#include "battle/towers/PartRecoil.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

namespace engine {
class ParticleSystem;
}

namespace varnok {

class MuzzleController;

// One barrel of a multi-barrel launcher: its shoot point, its fire effects and its kick.
class MuzzleBehaviour : public engine::Component {
public:
    engine::Ref<engine::Object> ShootPoint;
    std::vector<engine::Ref<engine::ParticleSystem>> _muzzleFires;

    void PlayMuzzleFire();
    // Back 0.75 along its own z and forth, twice.
    void PlayShootAnimTween();
    void Tick(float dt) { _shootAnimTween.Tick(dt); }
    bool Kicking() const { return _shootAnimTween.Playing(); }

protected:
    void Awake() override;
    void OnDestroy() override { _shootAnimTween.Stop(); }

private:
    friend class MuzzleController;

    PartRecoil _shootAnimTween;
    // The controller that ticks this muzzle, told when a kick begins.
    engine::Ref<MuzzleController> _heldBy;
};

} // namespace varnok
