/*
 * Fires one rocket with the projectile, target, damage and radius its caller supplies, keeping
 * only its muzzle and flash.
 */
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace varnok {

class Ammo;
class EnemyBaseBehaviour;

// One tube of the rocket pod.
class DoubleRocketMuzzleBehaviour : public engine::Component {
public:
    // May be empty; the shot then leaves from the component's own object.
    engine::Ref<engine::Object> _muzzle;
    engine::Ref<engine::ParticleSystem> _muzzleFlash;

    void Fire(Ammo* projectile, EnemyBaseBehaviour* target, float damage, float radius);
};

} // namespace varnok
