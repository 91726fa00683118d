/*
 * Throws a shell with a single push: OnFired stops the body and arms the launch, and the first
 * flight step with a live target sets the velocity. After that _lockOn is off and the shell no
 * longer follows the target.
 */
#include "battle/ammo/CatapultAmmo.h"

#include "battle/enemies/EnemyBaseBehaviour.h"
#include "core/sound/SoundController.h"
#include "engine/Object.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace varnok {

glm::vec3 CatapultAmmo::BallisticVelocity(const glm::vec3& origin, const glm::vec3& target, float time,
                                          const glm::vec3& gravity) {
    glm::vec3 flat = target - origin;
    flat.y = 0.0f;
    const float d = glm::length(flat);
    // A target straight above or below has no horizontal direction, and dividing by its zero
    // distance would give NaN.
    const glm::vec3 horizontal = d > 1e-5f ? flat / d * (d / time) : glm::vec3(0.0f);
    // For a target 4 away at equal height, 0.5 s and gravity 9.81, this gives 9.81 * 0.25 = 2.45
    // upwards, beside 8 horizontally.
    const float vertical = (target.y - origin.y) / time + std::fabs(gravity.y) * 0.5f * time;
    return horizontal + glm::vec3(0.0f, vertical, 0.0f);
}

void CatapultAmmo::OnFired() {
    if (auto* body = _rigidbody.Get()) {
        // A reused body still carries the motion of its last flight.
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    _lockOn = true;
}

void CatapultAmmo::OnFixedUpdate() {
    if (!_lockOn) return;
    EnemyBaseBehaviour* target = LiveTarget();
    engine::Rigidbody* body = _rigidbody.Get();
    if (!target || !body) return;
    body->SetVelocity(BallisticVelocity(transform().Position(), target->transform().Position(), FlightTime,
                                        engine::Physics::Gravity()));
    _lockOn = false;
}

void CatapultAmmo::DoOnExplode() {
    if (SoundController* sound = SoundController::Instance()) sound->PlayCatapultAmmoExplodeSound();
}

} // namespace varnok
