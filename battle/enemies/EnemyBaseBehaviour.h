#pragma once

#include "battle/enemies/MovementSpeedComponent.h"
#include "core/pool/ITvkPoolable.h"
#include "data/config/enemies/EnemySpecification.h"
#include "data/ids/EnemyId.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/render/ActiveList.h"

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
// and on death drops its coins, raises Died and goes back to its pool. Its place in the list of
// enemies showing a health bar is kept in its slot, so a bar shown or let go costs the same
// however many are shown.
class EnemyBaseBehaviour : public engine::Component, public ITvkPoolable, public engine::ActiveListSlot {
public:
    enum class EnemyMovementMode { ByFollowingPath = 1, ByStraightWalk = 2 };

private:
    // What every frame reads of a walking enemy, and every tower and projectile of the one it
    // aims at, kept together at the front: a battle holds thousands of enemies, and a frame
    // that read a few scattered fields of each would read most of each enemy's memory.
    bool _isAlive = false;
    bool _spawnCompleted = false;
    // A death is due at the end of the running effect; later hits do not put it off.
    bool _deathPending = false;
    bool _hitEffectTinted = false;

public:
    bool IsBaseInRange = false;

private:
    EnemyMovementMode _movementMode = EnemyMovementMode::ByFollowingPath;
    // The hit effect: 0.1 s of red flash and shrink, played by hand so that a hit allocates
    // nothing. -1 while not playing.
    float _hitEffectTime = -1.0f;
    int _tint = -1; // emission last shown: 0 none, 1 slowed
    // The kind's attack range (of _specifications), read every frame until the base is near.
    float _baseAttackRange = 0.0f;
    MovementSpeedComponent _movementSpeedComponent;
    // Those who hold this enemy (the towers aiming at it), told of its death.
    KeptEnemy* _keptBy = nullptr;
    // The cart of `_dollyCart`, which the frame moves: reached without a look at the handle's
    // shared block. Whichever of the two is destroyed first unlinks the other.
    EnemyDollyCartBehaviour* _cart = nullptr;

protected:
    float _health = 0.0f;
    float _realizedAttackInterval = 0.0f;
    float _remainingTimeToAttack = 0.0f;

private:
    IEnemyHealthBar* _healthBar = nullptr;

public:
    float MaxHealth = 0.0f;

    static constexpr float HitEffectDuration = 0.1f;

    // An enemy died; raised once per death, before it goes back to its pool.
    static inline engine::Event<EnemyBaseBehaviour*> Died;

    // Template fields.
    engine::Ref<EnemyDollyCartBehaviour> _dollyCart;
    EnemyId DataKey;
    engine::Ref<engine::Animator> _selfAnimator;
    engine::Ref<engine::BoxCollider> _selfCollider;
    engine::Ref<engine::ModelInstance> _selfModel;
    engine::Ref<engine::Object> _healthBarPosition;

    EnemyBaseBehaviour();
    ~EnemyBaseBehaviour() override;

    // The enemy a query reported, or null for any other collider.
    static EnemyBaseBehaviour* FromCollider(const engine::Collider* collider);

    bool IsAlive() const { return _isAlive; }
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
    // After all frame updates: the shown bar to the screen place of its anchor. The enemies
    // showing a bar are placed in one pass, so the thousands without one are not called.
    void PlaceHealthBar();

protected:
    virtual void DoOnDie() {}
    virtual void DoOnHealthChanged() {}
    void Awake() override;
    void OnDestroy() override;

    // Once; nothing when not alive.
    void Die();
    // A fresh copy of the kind's record (carrying the remote health factor).
    EnemySpecification FreshSpecification() const;

    EnemySpecification _specifications;

private:
    friend class KeptEnemy;
    friend class EnemyDollyCartBehaviour;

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
    // Links `_cart` to the cart `_dollyCart` names (none when it names none).
    void HoldCart();

    glm::vec3 _originalScale{1.0f};
    std::vector<std::shared_ptr<engine::Material>> _selfMaterials;
    engine::ScopedConnection _animationEvents;
    // The object this enemy is known by to FromCollider, from its waking on.
    const engine::Object* _listedObject = nullptr;
};

} // namespace varnok
