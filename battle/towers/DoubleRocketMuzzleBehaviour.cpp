#include "battle/towers/DoubleRocketMuzzleBehaviour.h"

#include "battle/towers/TowerShots.h"
#include "core/sound/SoundController.h"
#include "engine/Object.h"
#include "engine/render/ParticleSystem.h"

namespace varnok {

void DoubleRocketMuzzleBehaviour::Fire(Ammo* projectile, EnemyBaseBehaviour* target, float damage, float radius) {
    // The flash is one system of its own: no children to gather.
    if (auto* flash = _muzzleFlash.Get()) flash->Play(false);
    TowerShots::FireFrom(projectile, _muzzle.Get() ? _muzzle.Get() : gameObject(), true, target, damage, radius);
    if (SoundController* sound = SoundController::Instance()) sound->PlayMissileFiringSound();
}

} // namespace varnok
