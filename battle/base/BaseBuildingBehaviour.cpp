/*
 * Runs the base's health from the start of a level to its explosion and possible revival.
 * Initialize works out the maximum and the starting health; after that damage, regeneration,
 * healing and stat changes all end in SetHealth, which refreshes the bar and calls Explode when a
 * standing base reaches 0. The _isAlive flag stops a second explosion until Revive sets it again.
 * OnLevelEnd drops the stat subscription that Initialize made.
 */
#include "battle/base/BaseBuildingBehaviour.h"

#include "battle/combat/CombatLinks.h"
#include "battle/towers/BaseBuildingTower.h"
#include "core/sound/HapticController.h"
#include "data/config/GameConfiguration.h"
#include "data/config/levels/LevelConfiguration.h"
#include "data/stats/BattleStatsController.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldBar.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace varnok {

int BaseBuildingBehaviour::CalculateMaxHealth() {
    const int base =
        GameConfiguration::Current().LevelConfiguration().GetBaseBuildingHealthOfLevel(CombatLinks::Current().LevelName());
    BattleStatsController* stats = BattleStatsController::Instance();
    const float flat = stats ? stats->GetBonusStatValue(StatId::BaseBuildingHealth) : 0.0f;
    const float percent = stats ? stats->GetBonusStatValue(StatId::BaseBuildingHealthPercentage) : 0.0f;
    const int a = static_cast<int>(static_cast<float>(base) + flat);
    // The percentage applies to the level's value and the flat bonus together, with fractions cut
    // off: 100 with a flat 20 and 15 percent gives 120 + 18 = 138.
    return a + static_cast<int>(percent * static_cast<float>(a) / 100.0f);
}

void BaseBuildingBehaviour::Initialize(float initialHp) {
    if (BaseBuildingTower* gun = _baseTower.Get()) {
        gun->Subscribe();
        gun->OnSpawned();
        gun->Initialize();
    }
    if (BattleStatsController* stats = BattleStatsController::Instance()) {
        _statChanged = stats->StatChanged.Subscribe([this](StatId id, float value) { OnAStatChanged(id, value); });
    }
    MaxHealth = static_cast<float>(CalculateMaxHealth());
    _isAlive = true;
    _standing.Reset(this);
    // A saved health that is not a usable number (a broken save) would leave the base dead or
    // undying: it starts fresh instead.
    const bool usable = std::isfinite(initialHp) && initialHp > 0.0f;
    SetHealth(usable ? initialHp : MaxHealth);
    // Kept for Revive, which puts the turret back here after Explode has thrown it off.
    if (engine::Rigidbody* turret = _turretRb.Get()) _turretInitialPos = turret->transform().Position();
}

bool BaseBuildingBehaviour::AtFullHp() const { return std::fabs(_currentHealthAmount - MaxHealth) < 0.1f; }

void BaseBuildingBehaviour::SetHealth(float health) {
    // Compared before the new value is stored, so only a loss of health is felt; healing stays
    // silent.
    if (health < _currentHealthAmount) {
        if (HapticController* haptics = HapticController::Instance()) haptics->PlaySoftHaptic();
    }
    _currentHealthAmount = health;
    RefreshBar();
    if (_currentHealthAmount <= 0.0f && _isAlive) Explode();
}

void BaseBuildingBehaviour::RefreshBar() {
    // The lethal hit may take the stored health below 0 (the save keeps it so); the bar and
    // its label never show less than an empty base.
    const float shown = _currentHealthAmount > 0.0f ? _currentHealthAmount : 0.0f;
    const float ratio = MaxHealth > 0.0f ? shown / MaxHealth : 0.0f;
    if (engine::WorldBar* bar = _baseBuildingHpIndicator.Get()) bar->SetValue(ratio);
    if (engine::WorldBar* text = _baseBuildingHpText.Get()) {
        text->SetLabel(fmt::format("{}/{}", shown, MaxHealth));
    }
}

void BaseBuildingBehaviour::ApplyDamage(float damage, const glm::vec3& impactForce) {
    // A base already at 0 takes no further hits and shows no more damage texts.
    if (_currentHealthAmount <= 0.0f) return;
    CombatLinks::Current().SpawnFriendlyTookDamageText(transform().Position(), fmt::format("-{}", damage));
    SetHealth(_currentHealthAmount - damage);
}

void BaseBuildingBehaviour::IncreaseBaseHealthBy(int amount) {
    const float newMax = MaxHealth + static_cast<float>(amount);
    // Health keeps its share of the maximum: 50 of 100 raised by 20 becomes 60 of 120.
    const float health = MaxHealth > 0.0f ? _currentHealthAmount / MaxHealth * newMax : newMax;
    MaxHealth = newMax;
    SetHealth(health);
}

void BaseBuildingBehaviour::Explode() {
    if (engine::Object* blast = _explosionParticle.Get()) {
        blast->SetActive(true);
        if (auto* burst = blast->GetComponent<engine::ParticleSystem>()) burst->Play();
    }
    for (auto& fire : _fireParticles) {
        if (auto* f = fire.Get()) f->Play();
    }
    if (engine::Rigidbody* turret = _turretRb.Get()) {
        // Forces do not move a kinematic body, so the flag must go off before the impulses.
        turret->SetIsKinematic(false);
        engine::Transform& t = transform();
        turret->AddForce(t.Up() * 6.0f - t.Right() * 0.2f, engine::ForceMode::Impulse);
        turret->AddTorque(t.Right(), engine::ForceMode::Impulse);
    }
    // The flag falls before the event, so listeners already see a fallen base, and a listener that
    // revives it is not overruled afterwards.
    _isAlive = false;
    Exploded.Raise(this);
    if (HapticController* haptics = HapticController::Instance()) haptics->PlayHardHaptic();
}

void BaseBuildingBehaviour::Update() {
    // The timer stands still between waves and goes on from the same count in the next one.
    if (!_isAlive || !CombatLinks::Current().WaveGoingOn()) return;
    _healthRegenTimer += engine::Time::DeltaTime();
    if (_healthRegenTimer < RegenInterval) return;
    _healthRegenTimer = 0.0f;
    // One interval restores 0.25 percent of the maximum: with 1000 that is 2.5, so 500 becomes
    // 502.5 and is stored as 502.
    float h = _currentHealthAmount + MaxHealth * _healthRegenPercentagePer5Seconds / 100.0f;
    h = std::isnan(h) ? MaxHealth : std::clamp(h, 0.0f, MaxHealth);
    SetHealth(std::trunc(h));
}

void BaseBuildingBehaviour::OnAStatChanged(const StatId& statId, float value) {
    if (!(statId == StatId::BaseBuildingHealth) && !(statId == StatId::BaseBuildingHealthPercentage)) return;
    const float n = static_cast<float>(CalculateMaxHealth());
    const float oldMax = MaxHealth;
    MaxHealth = n;
    // Health shifts by as much as the maximum, so the missing amount stays: 80 of 100 becomes 100
    // of 120. A falling maximum takes health down too, which can reach 0 and set off the
    // explosion.
    SetHealth(n - oldMax + _currentHealthAmount);
}

void BaseBuildingBehaviour::Revive() {
    _isAlive = true;
    SetHealth(MaxHealth);
    if (engine::Object* blast = _explosionParticle.Get()) blast->SetActive(false);
    if (engine::Rigidbody* turret = _turretRb.Get()) {
        turret->SetIsKinematic(true);
        // Both velocities are cleared so that nothing of the throw is left in the body when it is
        // put back.
        turret->SetVelocity(glm::vec3(0.0f));
        turret->SetAngularVelocity(glm::vec3(0.0f));
        turret->transform().SetPosition(_turretInitialPos);
    }
    for (auto& fire : _fireParticles) {
        if (auto* f = fire.Get()) f->Stop();
    }
}

void BaseBuildingBehaviour::OnLevelEnd() { _statChanged.Disconnect(); }

void BaseBuildingBehaviour::OnDestroy() {
    // Only the base that holds the static reference clears it, so destroying an earlier base does
    // not drop a newer one.
    if (_standing.Get() == this) _standing.Reset();
}

} // namespace varnok
