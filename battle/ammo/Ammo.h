#pragma once

#include "battle/enemies/KeptEnemy.h"
#include "data/config/buildings/AmmoType.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <array>
#include <glm/glm.hpp>

namespace engine {
class Collider;
class TrailRenderer;
} // namespace engine

namespace varnok {

class EnemyBaseBehaviour;

// A tower's projectile: fired at an enemy, flies for at most 1.5 s and deals its damage only
// when its trigger touches something, to the touched enemy alone (blast radius 0) or to the
// first few enemies within its blast radius. It explodes and goes back to its pool once per
// shot, whatever mix of contact, timer and dead target happens in one step.
class Ammo : public engine::Component {
    // What every step of a flying projectile reads, kept together at the front.
    bool _inFlight = false;
    bool _inPool = false;

public:
    static constexpr float BoomTime = 1.5f;
    static constexpr int OverlapBufferSize = 32;

    // The shared blast-query buffer, read right after each query.
    static inline std::array<engine::Collider*, OverlapBufferSize> _overlapBuffer{};

    AmmoType Type = AmmoType::CatapultAmmo;
    float BoomTimer = BoomTime;
    // Held the way a tower holds its target, so a step reads the enemy's own flag; a
    // projectile does not listen for the death, it finds it at its next step.
    KeptEnemy Target;
    engine::Ref<engine::TrailRenderer> Trail;

    virtual int SimultaneousAttackCount() const = 0;

    void Fire(EnemyBaseBehaviour* target, float attackDamage, float explosionRadius);
    bool InFlight() const { return _inFlight; }
    float AttackDamage() const { return _attackDamage; }
    float ExplosionRadius() const { return _explosionRadius; }

    // Pool bookkeeping: an object is handed out only while it waits in its pool.
    bool InPool() const { return _inPool; }
    void SetInPool(bool inPool) { _inPool = inPool; }

    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;

protected:
    virtual void OnFired() = 0;
    // The kind's flight step.
    virtual void OnFixedUpdate() = 0;
    virtual void DoOnExplode() {}
    void Explode();
    // The target that is still there and alive, else null.
    EnemyBaseBehaviour* LiveTarget() const;
    // Aim point of the homing kinds: a little above the target's feet.
    glm::vec3 AimPoint() const;
    // The forward direction turned towards the aim point by at most maxRadians.
    glm::vec3 TurnedDirection(float maxRadians) const;

    float _attackDamage = 0.0f;
    float _explosionRadius = 0.0f;

private:
    void Blast(const glm::vec3& at);
};

} // namespace varnok
