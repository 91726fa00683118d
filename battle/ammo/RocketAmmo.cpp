/*
 * Flies a homing rocket in fixed steps, blows it up once it has no live target and plays its
 * sound.
 */
#include "battle/ammo/RocketAmmo.h"

#include "core/sound/SoundController.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace varnok {

void RocketAmmo::OnFixedUpdate() {
    if (!LiveTarget()) {
        Explode();
        return;
    }
    const float step = engine::Time::FixedDeltaTime();
    const glm::vec3 direction = TurnedDirection(_turnSpeed * step);
    engine::Transform& t = transform();
    // The move uses the heading from before the turn, so the direction set below counts from the
    // next step.
    t.SetPosition(t.Position() + t.Forward() * (_speed * step));
    t.SetForward(direction);
}

void RocketAmmo::DoOnExplode() {
    if (SoundController* sound = SoundController::Instance()) sound->PlayRocketAmmoExplodeSound();
}

} // namespace varnok
