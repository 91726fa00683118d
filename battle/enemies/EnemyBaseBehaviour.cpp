#include "battle/enemies/EnemyBaseBehaviour.h"

#include "battle/base/BaseBuildingBehaviour.h"
#include "battle/combat/CombatLinks.h"
#include "battle/effects/ParticlePoolController.h"
#include "battle/enemies/EnemyDollyCartBehaviour.h"
#include "battle/enemies/KeptEnemy.h"
#include "battle/coins/GoldBehaviour.h"
#include "core/pool/TvkPoolForTemplates.h"
#include "core/utils/PointerTable.h"
#include "data/config/GameConfiguration.h"
#include "data/config/enemies/EnemyConfiguration.h"
#include "data/config/levels/LevelConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "engine/render/ModelInstance.h"
#include "engine/spline/SplinePath.h"

#include <cmath>

namespace varnok {

namespace {
constexpr glm::vec4 White{1, 1, 1, 1};
constexpr glm::vec4 Red{1, 0, 0, 1};
constexpr glm::vec4 SlowTint{0.0f, 0.8f, 0.8f, 0.8f};
constexpr glm::vec4 NoTint{0, 0, 0, 1};

const WorldSpecification* SelectedWorld() {
    PlayerDataController* data = PlayerDataController::Instance();
    if (!data) return nullptr;
    const auto& world = data->GetSelectedWorldToPlay();
    if (!world) return nullptr;
    return GameConfiguration::Current().LevelConfiguration().FindWorld(*world);
}

// Every woken enemy by its object: towers, projectiles and spells turn the colliders of their
// queries into enemies many times a frame, and a search through each object's components (a
// cast at every one) would cost them far more than the query itself.
// Kept past the end of the program's statics, as enemies may go after them.
PointerTable<EnemyBaseBehaviour*>& EnemiesByObject() {
    static auto* enemies = new PointerTable<EnemyBaseBehaviour*>();
    return *enemies;
}

} // namespace

// The enemies showing a bar, placed after all frame updates by one component of the scene.
using EnemiesWithBars = engine::ActiveList<EnemyBaseBehaviour>;

class EnemyHealthBarPlacer : public engine::Component {
public:
    void LateUpdate() override {
        // Placing a bar never lets one go, so the list stays as it is during the pass.
        for (EnemyBaseBehaviour* e : EnemiesWithBars::Items()) {
            if (e->IsActiveAndEnabled()) e->PlaceHealthBar();
        }
    }
    std::string TypeName() const override { return "EnemyHealthBarPlacer"; }
};

namespace {
// The placer of the current scene, made with the first bar shown in it.
void EnsurePlacer() {
    static engine::Ref<EnemyHealthBarPlacer> placer;
    if (placer) return;
    placer.Reset(engine::Object::Create("EnemyHealthBarPlacer")->AddComponent<EnemyHealthBarPlacer>());
}
} // namespace

EnemyBaseBehaviour* EnemyBaseBehaviour::FromCollider(const engine::Collider* collider) {
    if (!collider) return nullptr;
    const engine::Object* object = collider->gameObject();
    if (EnemyBaseBehaviour* const* listed = EnemiesByObject().Find(object)) {
        // Dead or pooled enemies are reported too; a destroyed component is not.
        EnemyBaseBehaviour* enemy = *listed;
        return enemy->engine::Lifetime::IsAlive() ? enemy : nullptr;
    }
    // An enemy that has not woken yet (none of those takes part in the physics).
    return object->GetComponent<EnemyBaseBehaviour>();
}

// Room in the list of shown bars is kept for every enemy made, so showing a bar in a battle
// allocates nothing.
EnemyBaseBehaviour::EnemyBaseBehaviour() { EnemiesWithBars::KeepRoomForOneMore(); }

EnemyBaseBehaviour::~EnemyBaseBehaviour() {
    Unlist();
    EnemiesWithBars::Gone(this);
    if (_cart) _cart->_rider = nullptr;
}

void EnemyBaseBehaviour::HoldCart() {
    EnemyDollyCartBehaviour* cart = _dollyCart.Get();
    if (cart == _cart) return;
    if (_cart) _cart->_rider = nullptr;
    _cart = cart;
    if (!cart) return;
    // A cart moves one enemy: one that rode it before lets go.
    if (cart->_rider) cart->_rider->_cart = nullptr;
    cart->_rider = this;
}

void EnemyBaseBehaviour::Unlist() {
    KeptEnemy::Forget(*this);
    EnemiesWithBars::Remove(this);
    if (!_listedObject) return;
    auto& enemies = EnemiesByObject();
    if (EnemyBaseBehaviour* const* listed = enemies.Find(_listedObject); listed && *listed == this) enemies.Erase(_listedObject);
    _listedObject = nullptr;
}

void EnemyBaseBehaviour::Awake() {
    _listedObject = gameObject();
    EnemiesByObject().Put(_listedObject, this);
    // Each enemy flashes on its own, so it draws with its own copy of the materials.
    if (engine::ModelInstance* model = _selfModel.Get()) {
        model->MakeMaterialsUnique();
        for (int s = 0; s < model->model()->SlotCount(); ++s) {
            if (const auto& m = model->SlotMaterial(s)) _selfMaterials.push_back(m);
        }
    }
    // The copies carry the (unlit) tint from the start, so the first hit or slow in a battle
    // only changes its colour and allocates nothing.
    SetEmission(NoTint);
    _originalScale = transform().LocalScale();
    if (engine::Animator* animator = _selfAnimator.Get()) {
        _animationEvents = animator->AnimationEventRaised.Subscribe([this](const std::string& name) {
            if (name == "OnSpawnCompleted") {
                OnSpawnCompleted();
            } else if (name == "OnAttackOccured") {
                if (_isAlive) OnAttackOccured();
            } else if (name == "OnDieCompleted") {
                OnDieCompleted();
            }
        });
    }
}

void EnemyBaseBehaviour::OnDestroy() {
    EndHitEffect(false);
    ReleaseHealthBar();
    Unlist();
}

EnemySpecification EnemyBaseBehaviour::FreshSpecification() const {
    return GameConfiguration::Current().EnemyConfiguration().GetEnemySpecification(DataKey);
}

void EnemyBaseBehaviour::DoOnInitialSpawnIntoPool() {
    gameObject()->SetActive(false);
    if (auto* c = _selfCollider.Get()) c->SetEnabled(false);
    HoldCart();
    if (auto* cart = _cart) {
        cart->Speed = 0.0f;
        cart->PositionUpDeviation = UpDeviationValue();
        cart->PositionSideDeviation = SideDeviationValue();
    }
    _specifications = FreshSpecification();
    _baseAttackRange = static_cast<float>(_specifications.BaseAttackRange);
    _realizedAttackInterval = 1.0f / _specifications.BaseAttackSpeed;
    // The animator finds the model's parts now, while the pool is made, rather than at its first
    // tick, which would allocate in the middle of a battle whenever an enemy first comes out.
    if (engine::Animator* animator = _selfAnimator.Get()) animator->Rebind();
}

void EnemyBaseBehaviour::Spawn(engine::SplinePath* path) {
    _movementMode = path ? EnemyMovementMode::ByFollowingPath : EnemyMovementMode::ByStraightWalk;

    const EnemySpecification fresh = FreshSpecification();
    float healthFactor = 0.0f;
    float speedFactor = 0.0f;
    if (const WorldSpecification* world = SelectedWorld()) {
        const int wave = CombatLinks::Current().CurrentWaveIndex();
        healthFactor = world->GetHealthMultiplierAt(wave, DataKey);
        speedFactor = world->GetMovementSpeedMultiplierAt(wave, DataKey);
    }
    MaxHealth = fresh.BaseHealth + healthFactor * fresh.BaseHealth;
    _health = MaxHealth;
    DoOnHealthChanged();
    PlayHitEffect();

    const float speed = fresh.BaseMovementSpeed * (1.0f + speedFactor);
    _movementSpeedComponent = MovementSpeedComponent(speed);

    HoldCart();
    if (auto* cart = _cart) {
        cart->SetEnabled(_movementMode == EnemyMovementMode::ByFollowingPath);
        cart->Path.Reset(path);
        cart->Position = 0.0f;
    }
    gameObject()->SetActive(true);
    IsBaseInRange = false;
    _isAlive = true;
    _remainingTimeToAttack = 0.0f;
    _tint = -1;
}

void EnemyBaseBehaviour::OnSpawnCompleted() {
    _spawnCompleted = true;
    if (auto* c = _selfCollider.Get()) c->SetEnabled(true);
}

void EnemyBaseBehaviour::Update() {
    const float dt = engine::Time::DeltaTime();
    if (_hitEffectTime >= 0.0f) TickHitEffect(dt);
    if (!_isAlive) return;

    EnemyDollyCartBehaviour* cart = _cart;
    if (_spawnCompleted) {
        _movementSpeedComponent.CountDown(dt);
        if (cart) cart->Speed = _movementSpeedComponent.CurrentMovementSpeed;
        if (_hitEffectTime < 0.0f) ShowSlowTint(_movementSpeedComponent.UnderSlowEffect());
    }
    if (_movementMode == EnemyMovementMode::ByStraightWalk) WalkStraight(dt);
    if (IsBaseInRange) {
        TryAttack(dt);
    } else {
        CheckIfBaseEnteredRange();
    }
    if (cart && _movementMode == EnemyMovementMode::ByFollowingPath) cart->Tick(dt);
}

void EnemyBaseBehaviour::PlaceHealthBar() {
    if (_healthBar) {
        if (engine::Object* anchor = _healthBarPosition.Get()) _healthBar->UpdatePosition(anchor->transform().Position());
    }
}

void EnemyBaseBehaviour::WalkStraight(float dt) {
    BaseBuildingBehaviour* base = CombatLinks::Current().BaseBuilding();
    if (!base) return;
    engine::Transform& t = transform();
    glm::vec3 d = base->transform().Position() - t.Position();
    d.y = 0.0f;
    const float length = glm::length(d);
    const glm::vec3 direction = length > 1e-5f ? d / length : glm::vec3(0.0f);
    if (length > 1e-5f) t.SetForward(direction);
    t.SetPosition(t.Position() + direction * (_movementSpeedComponent.CurrentMovementSpeed * dt));
}

void EnemyBaseBehaviour::CheckIfBaseEnteredRange() {
    bool inRange = false;
    if (_movementMode == EnemyMovementMode::ByStraightWalk) {
        if (!CombatLinks::Current().BaseBuilding()) return;
        inRange = CombatLinks::Current().GetDistanceToBaseBuilding(transform().Position()) <=
                  _baseAttackRange + 1.0f;
    } else {
        EnemyDollyCartBehaviour* cart = _cart;
        engine::SplinePath* path = cart ? cart->Path.Get() : nullptr;
        if (!path) return;
        inRange = path->PathLength() - cart->Position <= _baseAttackRange;
    }
    if (!inRange) return;
    IsBaseInRange = true;
    if (auto* cart = _cart) cart->Speed = 0.0f;
    // Stays put for the rest of its life: later slows have nothing left to slow.
    _movementSpeedComponent._slowRatio = 0.0f;
    _movementSpeedComponent.CurrentMovementSpeed = 0.0f;
    _movementSpeedComponent._maxMovementSpeed = 0.0f;
}

void EnemyBaseBehaviour::TryAttack(float dt) {
    BaseBuildingBehaviour* base = CombatLinks::Current().BaseBuilding();
    if (!base || !base->IsAlive()) return;
    engine::Animator* animator = _selfAnimator.Get();
    if (animator) animator->SetTrigger("StartAttackMove");
    _remainingTimeToAttack -= dt;
    if (_remainingTimeToAttack <= 0.0f) {
        if (animator) animator->SetTrigger("DoAttackMove");
        _remainingTimeToAttack = _realizedAttackInterval;
    }
}

void EnemyBaseBehaviour::OnAttackOccured() {
    if (BaseBuildingBehaviour* base = CombatLinks::Current().BaseBuilding()) {
        base->ApplyDamage(FreshSpecification().BaseDamage, glm::vec3(0.0f));
    }
}

void EnemyBaseBehaviour::SetHealth(float health) {
    _health = health;
    DoOnHealthChanged();
    PlayHitEffect();
}

void EnemyBaseBehaviour::ApplyDamage(float damage, const glm::vec3& impactForce) {
    _health -= damage;
    DoOnHealthChanged();
    PlayHitEffect();
    if (!_healthBar && _healthBarPosition && _isAlive) {
        _healthBar = CombatLinks::Current().GetEnemyHealthBar();
        if (_healthBar) {
            EnsurePlacer();
            EnemiesWithBars::Add(this);
        }
    }
    if (_healthBar) _healthBar->UpdateHealth(_health / MaxHealth);
}

void EnemyBaseBehaviour::PlayHitEffect() {
    // A lethal hit starts the 0.1 s to death once; later hits must not put it off, or many
    // towers on one dying enemy would keep it alive and attacking.
    if (_deathPending) return;
    EndHitEffect(false);
    _deathPending = _health <= 0.0f;
    _hitEffectTinted = !_movementSpeedComponent.UnderSlowEffect();
    _hitEffectTime = 0.0f;
    transform().SetLocalScale(_originalScale);
    if (_hitEffectTinted) SetBaseColor(White);
}

void EnemyBaseBehaviour::TickHitEffect(float dt) {
    _hitEffectTime += dt;
    if (_hitEffectTime >= HitEffectDuration) {
        EndHitEffect(true);
        if (_health <= 0.0f) Die();
        return;
    }
    // Out to red and 0.9 of the size in 0.05 s, and back.
    const float half = HitEffectDuration * 0.5f;
    const float k = _hitEffectTime < half ? _hitEffectTime / half : (HitEffectDuration - _hitEffectTime) / half;
    transform().SetLocalScale(_originalScale * (1.0f - 0.1f * k));
    if (_hitEffectTinted) SetBaseColor(White + (Red - White) * k);
}

void EnemyBaseBehaviour::EndHitEffect(bool restore) {
    if (_hitEffectTime < 0.0f) return;
    _hitEffectTime = -1.0f;
    _deathPending = false;
    if (restore) {
        transform().SetLocalScale(_originalScale);
        if (_hitEffectTinted) SetBaseColor(White);
    }
    _tint = -1;
}

void EnemyBaseBehaviour::ShowSlowTint(bool slowed) {
    const int tint = slowed ? 1 : 0;
    if (tint == _tint) return;
    _tint = tint;
    SetEmission(slowed ? SlowTint : NoTint);
}

void EnemyBaseBehaviour::SetBaseColor(const glm::vec4& color) {
    for (auto& m : _selfMaterials) m->SetColor(engine::Material::BaseColorId(), engine::Color(color));
}

void EnemyBaseBehaviour::SetEmission(const glm::vec4& color) {
    for (auto& m : _selfMaterials) {
        m->SetColor(engine::Material::EmissionColorId(), engine::Color(color));
        m->EnableKeyword(engine::Material::EmissionKeyword);
    }
}

void EnemyBaseBehaviour::Die() {
    if (!_isAlive) return;
    _spawnCompleted = false;
    ReleaseHealthBar();
    if (auto* cart = _cart) {
        cart->Path.Reset();
        cart->Speed = 0.0f;
    }
    _isAlive = false;
    DropCoin();
    DoOnDie();
    if (ParticlePoolController* particles = ParticlePoolController::Instance()) {
        particles->SpawnEnemyDeathParticleAt(transform().Position() + glm::vec3(0.0f, 0.5f, 0.0f));
    }
    Died.Raise(this);
    TvkPoolForTemplates::DisposeToPool(this, DataKey.ToString());
}

void EnemyBaseBehaviour::DropCoin() {
    const int coins = _specifications.BaseCoinAmountToBeDropped;
    GoldBehaviour::DropCoins(coins, transform().Position());
}

void EnemyBaseBehaviour::DoOnDisposeToPool() {
    ReleaseHealthBar();
    gameObject()->SetActive(false);
    if (auto* c = _selfCollider.Get()) c->SetEnabled(false);
    if (auto* cart = _cart) cart->Speed = 0.0f;
    _spawnCompleted = false;
    EndHitEffect(true);
}

void EnemyBaseBehaviour::ReleaseHealthBar() {
    if (!_healthBar) return;
    IEnemyHealthBar* bar = _healthBar;
    _healthBar = nullptr;
    EnemiesWithBars::Remove(this);
    CombatLinks::Current().ReleaseEnemyHealthBar(bar);
}

} // namespace varnok
