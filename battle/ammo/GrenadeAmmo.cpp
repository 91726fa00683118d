/*
 * Steers the grenade by a limited turn in each fixed step and moves it along the new heading; its
 * explosion adds a particle effect and a sound.
 */
#include "battle/ammo/GrenadeAmmo.h"

#include "battle/effects/ParticlePoolController.h"
#include "core/sound/SoundController.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace varnok {

void GrenadeAmmo::OnFixedUpdate() {
    const float step = engine::Time::FixedDeltaTime();
    const glm::vec3 direction = TurnedDirection(_turnSpeed * step);
    engine::Transform& t = transform();
    // The new heading is used for this same step's move: at speed 6 and a step of 0.02 s the
    // grenade goes 0.12 units along it.
    t.SetForward(direction);
    t.SetPosition(t.Position() + direction * (_speed * step));
}

void GrenadeAmmo::DoOnExplode() {
    if (ParticlePoolController* particles = ParticlePoolController::Instance()) {
        particles->SpawnGrenadeExplosionParticleAt(transform().Position());
    }
    if (SoundController* sound = SoundController::Instance()) sound->PlayRocketAmmoExplodeSound();
}

} // namespace varnok
