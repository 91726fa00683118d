#include "battle/enemies/EnemyProjectile.h"

#include "battle/base/BaseBuildingBehaviour.h"
#include "battle/combat/CombatLinks.h"
#include "engine/Object.h"
#include "engine/Time.h"

#include <algorithm>

namespace varnok {

void EnemyProjectile::Update() {
    CombatLinks& links = CombatLinks::Current();
    BaseBuildingBehaviour* base = links.BaseBuilding();
    engine::Transform& t = transform();
    const glm::vec3 position = t.Position();
    if (!base) return;
    if (links.GetDistanceToBaseBuilding(position) >= 1.0f) {
        const glm::vec3 d = base->transform().Position() - position;
        const float distance = glm::length(d);
        if (distance <= 1e-5f) return;
        // Never past the base: a step longer than the way left would overshoot and the
        // projectile would fly on for ever.
        const float step = std::min(_projectileSpeed * engine::Time::DeltaTime(), distance);
        t.SetPosition(position + d / distance * step);
        return;
    }
    base->ApplyDamage(_damageAmount, glm::vec3(0.0f));
    engine::Object::Destroy(gameObject());
}

} // namespace varnok
