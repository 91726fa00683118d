/*
 * Carries a projectile through one shot: Fire arms it, FixedUpdate steers it through the derived
 * kind's OnFixedUpdate, and Explode ends it and gives it back to the pool. Damage is dealt only in
 * OnTriggerEnter; a lost target or a spent timer ends the shot without any. The _inFlight flag
 * ties these paths together, so whichever comes first ends the shot and the others do nothing.
 */
#include "battle/ammo/Ammo.h"

#include "battle/ammo/AmmoPool.h"
#include "battle/combat/LayerConstants.h"
#include "battle/enemies/EnemyBaseBehaviour.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace varnok {

void Ammo::Fire(EnemyBaseBehaviour* target, float attackDamage, float explosionRadius) {
    _attackDamage = attackDamage;
    _explosionRadius = explosionRadius;
    gameObject()->SetActive(true);
    Target.Reset(target);
    BoomTimer = BoomTime;
    _inFlight = true;
    // The object is reused, so the last shot's trail must not show in this one.
    if (auto* trail = Trail.Get()) trail->Clear();
    OnFired();
}

EnemyBaseBehaviour* Ammo::LiveTarget() const {
    EnemyBaseBehaviour* t = Target.Get();
    return t && t->IsAlive() ? t : nullptr;
}

glm::vec3 Ammo::AimPoint() const {
    EnemyBaseBehaviour* t = Target.Get();
    if (!t) return transform().Position();
    return t->transform().Position() + t->transform().Up() * 0.2f;
}

glm::vec3 Ammo::TurnedDirection(float maxRadians) const {
    const glm::vec3 forward = transform().Forward();
    const glm::vec3 to = AimPoint() - transform().Position();
    const float length = glm::length(to);
    if (length <= 1e-5f) return forward;
    const glm::vec3 wanted = to / length;
    // Rounding can push the dot product slightly past 1, where acos would give NaN.
    const float angle = std::acos(std::clamp(glm::dot(forward, wanted), -1.0f, 1.0f));
    if (angle <= maxRadians || angle < 1e-6f) return wanted;
    // Turn within the plane of the two directions (any plane when they are opposite).
    glm::vec3 axis = glm::cross(forward, wanted);
    if (glm::dot(axis, axis) < 1e-12f) axis = glm::vec3(0, 1, 0);
    // With 1.2 rad to go and maxRadians at 0.1, the result is 0.1 rad closer to the aim point,
    // never past it.
    return glm::normalize(glm::angleAxis(maxRadians, glm::normalize(axis)) * forward);
}

void Ammo::FixedUpdate() {
    if (!_inFlight) return;
    if (!LiveTarget()) {
        Explode();
        return;
    }
    BoomTimer -= engine::Time::FixedDeltaTime();
    if (BoomTimer < 0.0f) {
        Explode();
        return;
    }
    OnFixedUpdate();
}

void Ammo::Explode() {
    if (!_inFlight) return;
    // Cleared before anything else, so a call that comes back here during the explosion returns at
    // once.
    _inFlight = false;
    DoOnExplode();
    if (AmmoPool* pool = AmmoPool::Instance()) {
        pool->Return(this);
    } else {
        gameObject()->SetActive(false);
    }
    if (auto* trail = Trail.Get()) trail->Clear();
}

void Ammo::OnTriggerEnter(engine::Collider* other) {
    if (!_inFlight || !other) return;
    // The projectile is back in the pool before the damage is dealt. Its damage and radius stay
    // readable, as only the next Fire overwrites them.
    Explode();
    if (_explosionRadius == 0.0f) {
        if (EnemyBaseBehaviour* enemy = EnemyBaseBehaviour::FromCollider(other)) {
            enemy->ApplyDamage(_attackDamage, glm::vec3(0.0f));
            return;
        }
    }
    // The blast is centred on the touched object, not on the projectile. A shot with radius 0 also
    // gets here when what it touched is no enemy.
    Blast(other->transform().Position());
}

void Ammo::Blast(const glm::vec3& at) {
    const int hits = engine::Physics::OverlapSphereNonAlloc(at, _explosionRadius, std::span(_overlapBuffer),
                                                            LayerConstants::EnemyLayerMask());
    // With a limit of 5 and 8 hits, the first 5 in the buffer are handled. A collider without an
    // enemy still uses up one of those places.
    const int n = std::min(SimultaneousAttackCount(), hits);
    for (int i = 0; i < n; ++i) {
        if (EnemyBaseBehaviour* enemy = EnemyBaseBehaviour::FromCollider(_overlapBuffer[static_cast<std::size_t>(i)])) {
            enemy->ApplyDamage(_attackDamage, glm::vec3(0.0f));
        }
    }
}

} // namespace varnok
