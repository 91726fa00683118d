/*
 * Runs a fresh box query at each shot and strikes each enemy it returns, whatever the current
 * target. The damage is dealt here, whether or not the pool gives an arc.
 */
#include "battle/towers/TeslaTower.h"

#include "battle/ammo/AmmoPool.h"
#include "battle/enemies/EnemyBaseBehaviour.h"
#include "engine/Object.h"
#include "engine/physics/Collider.h"

namespace varnok {

void TeslaTower::Shoot() {
    FindNearbyEnemies();
    engine::Object* head = TurretHead.Get();
    // Without a turret head the arcs start at the tower's own position.
    const glm::vec3 from = head ? head->transform().Position() : transform().Position();
    AmmoPool* pool = AmmoPool::Instance();
    for (int i = 0; i < OverlapCount; ++i) {
        engine::Collider* collider = OverlapCheckBuffer[static_cast<std::size_t>(i)];
        EnemyBaseBehaviour* enemy = EnemyBaseBehaviour::FromCollider(collider);
        if (!enemy) continue;
        if (TeslaAmmo* arc = pool ? pool->GetTeslaAmmo() : nullptr) arc->Fire(from, collider->transform());
        enemy->ApplyDamage(AttackDamage, glm::vec3(0.0f));
    }
}

} // namespace varnok
