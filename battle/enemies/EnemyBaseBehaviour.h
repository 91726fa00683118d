#pragma once

#include "battle/enemies/MovementSpeedComponent.h"
#include "core/pool/ITvkPoolable.h"
#include "data/config/enemies/EnemySpecification.h"
#include "data/ids/EnemyId.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class BoxCollider;
class Collider;
class Material;
class ModelInstance;
class SplinePath;
class Transform;
} // namespace engine

namespace varnok {

class EnemyDollyCartBehaviour;
class IEnemyHealthBar;
class KeptEnemy;

// Every enemy: spawned from its pool with the wave's health and speed, walks its path (or
// straight at the base), attacks the base once in range, flashes when hit, is slowed by ice,
// and on death drops its coins, raises Died and goes back to its pool.
class EnemyBaseBehaviour : public engine::Component, public ITvkPoolable {
public:
    enum class EnemyMovementMode { ByFollowingPath = 1, ByStraightWalk = 2 };

    static constexpr float HitEffectDuration = 0.1f;

    // An enemy died; raised once per death, before it goes back to its pool.
    static inline engine::Event<EnemyBaseBehaviour*> Died;

    // Template fields.
    EnemyId DataKey;
    engine::Ref<EnemyDollyCartBehaviour> _dollyCart;
    engine::Ref<engine::Animator> _selfAnimator;
    engine::Ref<engine::BoxCollider> _selfCollider;
    engine::Ref<engine::ModelInstance> _selfModel;
    engine::Ref<engine::Object> _healthBarPosition;

    ~EnemyBaseBehaviour() override;

    // The enemy a query reported, or null for any other collider.
    static EnemyBaseBehaviour* FromCollider(const engine::Collider* collider);

    bool IsAlive() const { return _isAlive; }
    bool IsBaseInRange = false;
    float MaxHealth = 0.0f;
    float Health() const { return _health; }
    // Like a hit: the health-changed hook and the hit effect follow.
    void SetHealth(float health);
    const EnemySpecification& Specifications() const { return _specifications; }
    EnemyMovementMode MovementMode() const { return _movementMode; }
    bool SpawnCompleted() const { return _spawnCompleted; }
    bool HitEffectPlaying() const { return _hitEffectTime >= 0.0f; }

    virtual void ApplyDamage(float damage, const glm::vec3& impactForce);
    virtual MovementSpeedComponent& GetMovementComponent() { return _movementSpeedComponent; }
    virtual float UpDeviationValue() const = 0;
    virtual float SideDeviationValue() const = 0;
    void DoOnInitialSpawnIntoPool() override;
    virtual void CheckIfBaseEnteredRange();
    // Null path: the enemy walks straight at the base.
    virtual void Spawn(engine::SplinePath* path);
    void DoOnDisposeToPool() override;

    // Animation events of the model.
    void OnSpawnCompleted();
    virtual void OnAttackOccured();
    void OnDieCompleted() {}

    void Update() override;
    void LateUpdate() override;

protected:
    virtual void DoOnDie() {}
    virtual void DoOnHealthChanged() {}
    void Awake() override;
    void OnDestroy() override;

    // Once; nothing when not alive.
    void Die();
    // A fresh copy of the kind's record (carrying the remote health factor).
    EnemySpecification FreshSpecification() const;

    float _health = 0.0f;
    float _realizedAttackInterval = 0.0f;
    float _remainingTimeToAttack = 0.0f;
    EnemySpecification _specifications;

private:
    friend class KeptEnemy;

    void DropCoin();
    void PlayHitEffect();
    void TickHitEffect(float deltaTime);
    void EndHitEffect(bool restore);
    void WalkStraight(float deltaTime);
    void TryAttack(float deltaTime);
    void ShowSlowTint(bool slowed);
    void ReleaseHealthBar();
    void SetBaseColor(const glm::vec4& color);
    void SetEmission(const glm::vec4& color);
    // Out of FromCollider's list, and held by nobody.
    void Unlist();

    bool _isAlive = false;
    bool _spawnCompleted = false;
    EnemyMovementMode _movementMode = EnemyMovementMode::ByFollowingPath;
    MovementSpeedComponent _movementSpeedComponent;
    glm::vec3 _originalScale{1.0f};
    IEnemyHealthBar* _healthBar = nullptr;
    std::vector<std::shared_ptr<engine::Material>> _selfMaterials;
    engine::ScopedConnection _animationEvents;

    // The hit effect: 0.1 s of red flash and shrink, played by hand so that a hit allocates
    // nothing. -1 while not playing.
    float _hitEffectTime = -1.0f;
    bool _hitEffectTinted = false;
    // A death is due at the end of the running effect; later hits do not put it off.
    bool _deathPending = false;
    int _tint = -1; // emission last shown: 0 none, 1 slowed

    // Those who hold this enemy (the towers aiming at it), told of its death.
    KeptEnemy* _keptBy = nullptr;
    // The object this enemy is known by to FromCollider, from its waking on.
    const engine::Object* _listedObject = nullptr;
};

} // namespace varnok
