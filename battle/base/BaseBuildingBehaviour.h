#pragma once

#include "data/ids/StatId.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class ParticleSystem;
class Rigidbody;
class WorldBar;
} // namespace engine

namespace varnok {

class BaseBuildingTower;

// The player's base: health from the level and the bonuses, a bar and a label over it, slow
// regeneration while a wave goes on, damage from enemies, an explosion at 0 health and a revive.
class BaseBuildingBehaviour : public engine::Component {
public:
    static constexpr float _healthRegenPercentagePer5Seconds = 0.25f;
    static constexpr float RegenInterval = 5.0f;

    // Raised once each time the base goes from standing to exploded.
    engine::Event<BaseBuildingBehaviour*> Exploded;

    // Template fields.
    engine::Ref<engine::Rigidbody> _turretRb;
    engine::Ref<engine::Object> _explosionParticle;
    std::vector<engine::Ref<engine::ParticleSystem>> _fireParticles;
    engine::Ref<engine::WorldBar> _baseBuildingHpIndicator;
    engine::Ref<engine::WorldBar> _baseBuildingHpText;
    engine::Ref<BaseBuildingTower> _baseTower;

    float MaxHealth = 0.0f;
    bool IsAlive() const { return _isAlive; }
    float Health() const { return _currentHealthAmount; }
    // Every change of health goes through here.
    void SetHealth(float health);
    bool AtFullHp() const;
    BaseBuildingTower* Tower() const { return _baseTower.Get(); }

    // initialHp: the saved health of a resumed level; anything that is not a finite number
    // above 0 (a fresh level passes -1) starts at full health.
    void Initialize(float initialHp);
    void ApplyDamage(float damage, const glm::vec3& impactForce);
    void FullHeal() { SetHealth(MaxHealth); }
    void IncreaseBaseHealthBy(int amount);
    void Revive();
    void OnLevelEnd();
    static int CalculateMaxHealth();

    // The initialised base of the running battle, if any.
    static BaseBuildingBehaviour* Standing() { return _standing.Get(); }

    void Update() override;

protected:
    void OnDestroy() override;

private:
    void OnAStatChanged(const StatId& statId, float value);
    void Explode();
    void RefreshBar();

    float _currentHealthAmount = 0.0f;
    bool _isAlive = false;
    float _healthRegenTimer = 0.0f;
    glm::vec3 _turretInitialPos{0.0f};
    engine::ScopedConnection _statChanged;
    static inline engine::Ref<BaseBuildingBehaviour> _standing;
};

} // namespace varnok
