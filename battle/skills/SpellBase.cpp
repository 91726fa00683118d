/*
 * Runs an area spell from its configured values to its end. Initialize must come before Hit,
 * because it loads the duration, range and damage that FixedUpdate works with; Hit then fixes the
 * centre and starts the clock. Each damage step finds the enemies in range, damages the living
 * ones and calls OnAnEnemyHit for derived spells.
 */
#include "battle/skills/SpellBase.h"

#include "battle/combat/LayerConstants.h"
#include "battle/enemies/EnemyBaseBehaviour.h"
#include "data/config/GameConfiguration.h"
#include "data/config/skills/SkillConfiguration.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/physics/Physics.h"

#include <span>

namespace varnok {

// One result buffer shared by all spells, so a query reports at most 32 colliders. Its entries
// mean something only up to the count returned by the latest query.
std::array<engine::Collider*, 32> SpellBase::_overlaps{};

void SpellBase::Initialize() {
    const SkillSpecification skill = GameConfiguration::Instance()->SkillConfiguration().GetSpecificationOf(_skillId);
    Duration = skill.Duration;
    Range = skill.Range;
    // The total is spread evenly over the steps: 100 damage over 5 seconds with a step of 0.5
    // makes 10 hits of 10 each.
    _totalDamage = static_cast<float>(skill.TotalDamage);
    _damageStep = skill.DamageStep;
    // The data check keeps the step and the duration above 0.
    _damagePerHit = _totalDamage / (Duration / _damageStep);
    // Range is the radius of the overlap sphere, hence the doubling to a diameter.
    if (engine::Object* disc = _areaIndicator.Get()) disc->transform().SetLocalScale(glm::vec3(2.0f * Range));
}

void SpellBase::Hit(const glm::vec3& center) {
    DamageCenter = center;
    Started = true;
    SkillUsedForTutorial.Raise();
}

void SpellBase::Dispose() { engine::Object::Destroy(gameObject()); }

void SpellBase::FixedUpdate() {
    if (!Started) return;
    const float dt = engine::Time::FixedDeltaTime();
    _timer += dt;
    Duration -= dt;
    if (Duration <= 0.0f) {
        Started = false;
        Dispose(); // goes at the end of the frame: this step's hit still lands
    }
    if (_timer < _damageStep) return;
    _timer = 0.0f;
    const int hits = engine::Physics::OverlapSphereNonAlloc(DamageCenter, Range, std::span(_overlaps), LayerConstants::EnemyLayerMask());
    for (int i = 0; i < hits; ++i) {
        EnemyBaseBehaviour* enemy = EnemyBaseBehaviour::FromCollider(_overlaps[static_cast<std::size_t>(i)]);
        if (!enemy || !enemy->IsAlive()) continue;
        enemy->ApplyDamage(_damagePerHit, glm::vec3(0.0f));
        OnAnEnemyHit(enemy);
    }
}

} // namespace varnok
