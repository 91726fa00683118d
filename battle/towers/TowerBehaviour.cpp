/*
 * Runs what all towers share. Initialize reads the stats, the tier's material and the ammunition
 * type, and DoOnNewlyPlaced then starts the listening and calls OnSpawned. That order matters, as
 * the spray towers size their effect by AttackRange in OnSpawned. From then on the fixed update
 * keeps or picks CurrentTarget, while the frame update turns the head towards it and fires once
 * the timer and the aim allow.
 */
#include "battle/towers/TowerBehaviour.h"

#include "battle/ammo/AmmoPool.h"
#include "battle/building/BuildableObjectBehaviour.h"
#include "battle/combat/CombatLinks.h"
#include "battle/combat/LayerConstants.h"
#include "battle/effects/ParticlePoolController.h"
#include "battle/enemies/EnemyBaseBehaviour.h"
#include "battle/towers/TowerRangeIndicator.h"
#include "core/utils/VeryAdvancedMath.h"
#include "data/config/GameConfiguration.h"
#include "data/config/buildings/BuildingConfiguration.h"
#include "data/config/items/ItemConfiguration.h"
#include "data/config/levels/LevelConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "data/stats/BattleStatsController.h"
#include "engine/Object.h"
#include "engine/RandomSource.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <map>
#include <span>

namespace varnok {

namespace {
// The rotation from `from` towards `to`, by at most maxDegrees (the shortest way).
glm::quat RotateTowards(const glm::quat& from, glm::quat to, float maxDegrees) {
    float d = glm::dot(from, to);
    // A quaternion and its negative are the same rotation; taking the one with a non-negative dot
    // gives the shorter arc.
    if (d < 0.0f) {
        to = -to;
        d = -d;
    }
    // The dot is the cosine of half the angle, so 0.5 means 120 degrees. The clamp keeps a dot
    // rounded to just above 1 from turning into NaN.
    const float angle = 2.0f * std::acos(std::min(d, 1.0f));
    const float max = glm::radians(std::max(maxDegrees, 0.0f));
    // Returning the goal itself ends the turn exactly and avoids dividing by a near-zero angle.
    // Otherwise, with 90 degrees to go and a step of 3, slerp gets a share of 1/30.
    if (angle <= max || angle < 1e-6f) return to;
    return glm::normalize(glm::slerp(from, to, max / angle));
}

// The heading about y, from 0 up to but not including 360: 0 along +z, 90 along +x. A heading of
// -90 from atan2 becomes 270.
float YawDegrees(const glm::quat& q) {
    const glm::vec3 f = q * glm::vec3(0, 0, 1);
    return std::fmod(glm::degrees(std::atan2(f.x, f.z)) + 360.0f, 360.0f);
}

glm::quat YawRotation(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// One shared material per tier colour, so towers of a tier still draw together.
std::shared_ptr<engine::Material> TierMaterial(const std::string& name, const glm::vec4& color) {
    static std::map<std::string, std::shared_ptr<engine::Material>> materials;
    auto& m = materials[name];
    // The name alone is the key: the colour counts only when a name is first asked for, and the
    // map keeps the material alive afterwards.
    if (!m) {
        m = engine::Material::Create(name);
        m->SetColor(engine::Color(color));
    }
    return m;
}
} // namespace

ItemTier TowerBehaviour::RuntimeTier() const { return CombatLinks::Current().GetRuntimeTowerDataOf(BuildingId).Tier; }

glm::vec3 TowerBehaviour::TargetPosition() const {
    EnemyBaseBehaviour* target = CurrentTarget.Get();
    return target ? target->transform().Position() : glm::vec3(0.0f);
}

void TowerBehaviour::Initialize() {
    CalculateStats();
    UpdateMaterialForTier(RuntimeTier());
    // The first idle heading in degrees; OnUpdate picks a new one whenever the head has reached
    // it.
    _randomIdleRotation = glm::vec3(0.0f, static_cast<float>(engine::RandomSource::Shared().Range(0, 180)), 0.0f);
    AmmoType = GameConfiguration::Current().BuildingConfiguration().GetSpecificationOfTower(BuildingId).AmmoType;
    if (varnok::TowerRangeIndicator* disc = TowerRangeIndicator.Get()) {
        std::string material;
        if (PlayerDataController* data = PlayerDataController::Instance()) {
            const auto& world = data->GetSelectedWorldToPlay();
            const LevelConfiguration& levels = GameConfiguration::Current().LevelConfiguration();
            if (world && levels.FindWorld(*world)) material = levels.GetTowerRangeIndicatorMaterialOfLevel(*world);
        }
        disc->SetMaterialNamed(material);
        ToggleRangeIndicator(false);
        ToggleRangeIndicator(true);
    }
}

void TowerBehaviour::DoOnNewlyPlaced() {
    Subscribe();
    OnSpawned();
}

void TowerBehaviour::Subscribe() {
    // One listener for all towers: a death reaches only the towers that aim at that enemy.
    static engine::ScopedConnection deaths;
    if (!deaths.Connected()) deaths = EnemyBaseBehaviour::Died.Subscribe(&KeptEnemy::TellKeepersOfDeath);
    _hearsOfDeaths = true;
    // The callback holds a bare pointer to this tower, so the connection must not outlive it;
    // OnDestroy cuts it through UnSubscribe.
    if (BuildableObjectBehaviour* buildable = _buildableObjectBehaviour.Get())
        _selectionConnection = buildable->SelectionStatusChanged.Subscribe([this](bool selected) { OnSelectionStatusChanged(selected); });
}

void TowerBehaviour::UnSubscribe() {
    // The shared death listener stays connected for the other towers; the lowered flag makes
    // OnKeptEnemyDied ignore what it passes on.
    _hearsOfDeaths = false;
    _selectionConnection.Disconnect();
}

engine::Object* TowerBehaviour::MainBody() const {
    BuildableObjectBehaviour* buildable = _buildableObjectBehaviour.Get();
    return buildable ? buildable->MainBody.Get() : nullptr;
}

void TowerBehaviour::OnSelectionStatusChanged(bool isSelected) {
    if (isSelected) SelectedForTutorial.Raise();
}

void TowerBehaviour::CalculateStats() {
    const RuntimeTowerData tower = CombatLinks::Current().GetRuntimeTowerDataOf(BuildingId);
    if (BattleStatsController* stats = BattleStatsController::Instance()) {
        AttackDamage = stats->CalculateStatOfTower(tower, StatId::TowerAttackDamage).FinalValue();
        AttackSpeed = stats->CalculateStatOfTower(tower, StatId::TowerAttackSpeed).FinalValue();
        AttackRange = stats->CalculateStatOfTower(tower, StatId::TowerAttackRange).FinalValue();
        BlastRadius = stats->CalculateStatOfTower(tower, StatId::TowerBlastRadius).FinalValue();
    }
    // Applied on top of the controller's fresh value, so an upgraded tower keeps its bonus through
    // recalculations: 40 becomes 50.
    if (UpgradedWithRewarded) AttackDamage *= 1.25f;
    if (varnok::TowerRangeIndicator* disc = TowerRangeIndicator.Get()) disc->AdjustWithAttackRange(AttackRange);
}

void TowerBehaviour::ReCalculateStats() {
    const float before = AttackDamage;
    CalculateStats();
    // Only a rise in damage shows the particle; a change in speed, range or blast radius alone
    // does not.
    if (AttackDamage > before) {
        if (ParticlePoolController* particles = ParticlePoolController::Instance()) {
            particles->SpawnTowerUpgradeParticleAt(transform().Position());
        }
    }
}

void TowerBehaviour::UpdateMaterialForTier(ItemTier tier) {
    const ItemConfiguration& items = GameConfiguration::Current().ItemConfiguration();
    const ItemTierSpecification& spec = items.GetSpecificationOfTier(tier);
    auto material = TierMaterial(spec.BuildingMaterialMaterial, spec.Color);
    for (auto& r : _buildingRenderers) {
        if (auto* renderer = r.Get()) renderer->SetSharedMaterial(material);
    }
}

void TowerBehaviour::OnUpgradedWithRewarded() {
    if (ParticlePoolController* particles = ParticlePoolController::Instance()) {
        particles->SpawnTowerUpgradeWithRewardedParticleAt(transform().Position());
    }
    ItemTier next = ItemTier::None;
    // Only the look moves up a tier here, not the runtime tier. Without a next tier the material
    // stays as it is.
    if (GameConfiguration::Current().ItemConfiguration().TryGetNextTier(RuntimeTier(), next)) UpdateMaterialForTier(next);
    if (engine::Object* body = MainBody()) body->transform().SetLocalScale(body->transform().LocalScale() * 1.15f);
    // Has to be set before ReCalculateStats, which reads it for the bonus; the rise in damage then
    // plays the ordinary upgrade particle as well.
    UpgradedWithRewarded = true;
    ReCalculateStats();
}

void TowerBehaviour::ToggleRangeIndicator(bool open) {
    if (varnok::TowerRangeIndicator* disc = TowerRangeIndicator.Get()) {
        disc->PlayToggleTween(open);
        disc->PlayRotateTween(open);
    }
}

int TowerBehaviour::FindNearbyEnemies() {
    // Half extents: a range of 5 gives a box 11 units wide. It reaches beyond the range, so an
    // enemy found here can be farther away than AttackRange.
    const glm::vec3 half(AttackRange + 0.5f);
    OverlapCount = engine::Physics::OverlapBoxNonAlloc(transform().Position(), half, std::span(OverlapCheckBuffer),
                                                       glm::quat(1, 0, 0, 0), LayerConstants::EnemyLayerMask());
    return OverlapCount;
}

void TowerBehaviour::ChooseNearestTarget() {
    FindNearbyEnemies();
    const glm::vec3 position = transform().Position();
    EnemyBaseBehaviour* best = nullptr;
    float bestDistance = 0.0f;
    for (int i = 0; i < OverlapCount; ++i) {
        EnemyBaseBehaviour* enemy = EnemyBaseBehaviour::FromCollider(OverlapCheckBuffer[static_cast<std::size_t>(i)]);
        // The query can still return an enemy that is no longer alive, and that one must not
        // become the target.
        if (!enemy || !enemy->IsAlive()) continue;
        const glm::vec3 d = enemy->transform().Position() - position;
        // Squared distances order the same way as real ones and need no root. On a tie the enemy
        // found first stays.
        const float distance = glm::dot(d, d);
        if (!best || distance < bestDistance) {
            best = enemy;
            bestDistance = distance;
        }
    }
    CurrentTarget.Reset(best);
}

void TowerBehaviour::OnFixedUpdate() {
    if (_stopped) return;
    // A target is kept until it leaves the range, even when another enemy comes nearer. Once it is
    // let go, the same step looks for a new one.
    if (EnemyBaseBehaviour* target = CurrentTarget.Get()) {
        if (glm::distance(target->transform().Position(), transform().Position()) > AttackRange) CurrentTarget.Reset();
    }
    if (!CurrentTarget) ChooseNearestTarget();
}

Ammo* TowerBehaviour::TakeAmmo() const {
    AmmoPool* pool = AmmoPool::Instance();
    return pool ? pool->Get(AmmoType) : nullptr;
}

void TowerBehaviour::OnUpdate() {
    const float dt = engine::Time::DeltaTime();
    // Comes before the stop check, so a stopped tower still finishes a recoil already under way.
    if (_effectsPlaying) _effectsPlaying = TickEffects(dt);
    if (_stopped) return;
    if (engine::Object* headObject = TurretHead.Get()) {
        engine::Transform& head = headObject->transform();
        const glm::quat current = head.Rotation();
        if (EnemyBaseBehaviour* target = CurrentTarget.Get()) {
            glm::vec3 look = target->transform().Position() - head.Position();
            // Without the height difference the head turns to a level heading instead of tilting
            // towards the target.
            look.y = 0.0f;
            // A target straight above or below has no heading to turn to.
            if (glm::dot(look, look) > 1e-10f) {
                // At 180 degrees a second, a frame of 0.02 s turns the head by at most 3.6
                // degrees.
                head.SetRotation(RotateTowards(current, engine::LookRotation(look), RotationSpeed * dt));
            }
        } else {
            const glm::quat idle = YawRotation(_randomIdleRotation.y);
            // The dot may have either sign for the same rotation, hence the absolute value. The
            // limit counts as arrived within about 0.16 degrees; the next heading then lies up to
            // 30 degrees to either side.
            if (std::fabs(glm::dot(current, idle)) > 0.999999f) {
                _randomIdleRotation.y = YawDegrees(current) + engine::RandomSource::Shared().Range(-30.0f, 30.0f);
            } else {
                // By default 90 * 0.2 = 18 degrees a second, a tenth of the default aiming rate.
                head.SetRotation(RotateTowards(current, idle, _idleRotationSpeed * dt * 0.2f));
            }
        }
    }
    // Runs on without a target, so a tower that has waited long enough fires as soon as it has one
    // and the aim allows.
    _attackSpeedTimer += dt;
    // An AttackSpeed of 4 means a wait of 0.25 s. The timer restarts from zero, so time beyond the
    // wait isn't carried into the next shot.
    if (_attackSpeedTimer >= 1.0f / AttackSpeed && CurrentTarget && IsOnShootAngle()) {
        _attackSpeedTimer = 0.0f;
        Fire();
    }
}

bool TowerBehaviour::CheckShootAngleForTowersWithMuzzle() const {
    engine::Object* head = TurretHead.Get();
    EnemyBaseBehaviour* target = CurrentTarget.Get();
    // A kind that relies on this check doesn't fire from the aim step without a turret head.
    if (!head || !target) return false;
    const glm::vec3 toTarget = Vector3Utils::LookDirectionXZ(head->transform().Position(), target->transform().Position());
    // For unit vectors, 0.98 lets the head be about 11.5 degrees off.
    return glm::dot(head->transform().Forward(), toTarget) > 0.98f;
}

void TowerBehaviour::OnAnEnemyDied(EnemyBaseBehaviour* enemy) {
    if (CurrentTarget.Get() == enemy) CurrentTarget.Reset();
}

void TowerBehaviour::OnKeptEnemyDied(EnemyBaseBehaviour* enemy) {
    if (_hearsOfDeaths) OnAnEnemyDied(enemy);
}

// An override has to call this, as the machine gun and mortar do, so that the tower stops
// listening and lets go of its target.
void TowerBehaviour::OnDestroy() {
    UnSubscribe();
    CurrentTarget.Reset();
}

} // namespace varnok
