#pragma once

#include "battle/enemies/EnemyBaseBehaviour.h"

#include "engine/Object.h"
#include "engine/RandomSource.h"
#include "engine/Ref.h"
#include "engine/render/WorldBar.h"

#include <string>
#include <vector>

namespace varnok {

// What the enemy kinds add to their walking or flying base: their lanes, thrown projectiles,
// self-destruction and the boss's life bar.
namespace EnemyAttacks {
// A side offset drawn from [-range, range]: each pooled enemy keeps one lane for life.
float DrawSide(float range);
// One projectile per throw point, each carrying the full damage.
void Throw(const std::string& projectileTemplate, const std::vector<engine::Ref<engine::Object>>& throwPoints,
           float damage);
enum class BombSound { Explosion, Poison };
void PlayBombEffects(BombSound sound, const glm::vec3& position);
} // namespace EnemyAttacks

// Ranged kinds: their attack throws projectiles instead of hitting the base themselves.
template <class Base>
class RangedEnemy : public Base {
public:
    std::string _projectileTemplate = "Enemies/EnemyProjectile";
    std::vector<engine::Ref<engine::Object>> _projectileThrowPoints;

    void OnAttackOccured() override {
        EnemyAttacks::Throw(_projectileTemplate, _projectileThrowPoints, this->FreshSpecification().BaseDamage);
    }
};

// Bomb kinds: hit the base once and die at once, with their own sound.
template <class Base, EnemyAttacks::BombSound Sound>
class SelfDestructingEnemy : public Base {
public:
    void OnAttackOccured() override {
        Base::OnAttackOccured();
        this->Die();
    }

protected:
    void DoOnDie() override {
        Base::DoOnDie();
        EnemyAttacks::PlayBombEffects(Sound, this->transform().Position());
    }
};

// Boss kinds carry a life bar over their model as well as the pooled screen bar.
template <class Base>
class BossEnemy : public Base {
public:
    engine::Ref<engine::WorldBar> _lifeBar;

protected:
    void DoOnHealthChanged() override {
        Base::DoOnHealthChanged();
        if (auto* bar = _lifeBar.Get()) bar->SetValue(this->_health / this->MaxHealth);
    }
};

} // namespace varnok
