/*
 * Strikes whatever stands in front of the turret head: a capsule query along its forward
 * direction, then damage and the kind's OnStruck for each enemy found. The results go through the
 * buffer and count that all towers share, so they hold only until the next query.
 */
#include "battle/towers/SprayTower.h"

#include "battle/combat/LayerConstants.h"
#include "battle/enemies/EnemyBaseBehaviour.h"
#include "engine/Object.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"

#include <span>

namespace varnok {

void SprayTower::OnSpawned() {
    // With the default multiplier of 0.5, a range of 6 gives a scale of 3 on each axis.
    if (auto* spray = _sprayParticle.Get()) spray->transform().SetLocalScale(glm::vec3(_particleScaleMultiplier * AttackRange));
}

void SprayTower::Shoot() {
    engine::Object* headObject = TurretHead.Get();
    if (!headObject) return;
    const engine::Transform& head = headObject->transform();
    const glm::vec3 from = head.Position();
    OverlapCount = engine::Physics::OverlapCapsuleNonAlloc(from, from + head.Forward() * AttackRange, CapsuleRadius,
                                                           std::span(OverlapCheckBuffer), LayerConstants::EnemyLayerMask());
    if (OverlapCount == 0) return;
    // The cone is one system of its own: no children to gather.
    if (auto* spray = _sprayParticle.Get()) spray->Play(false);
    for (int i = 0; i < OverlapCount; ++i) {
        if (EnemyBaseBehaviour* enemy = EnemyBaseBehaviour::FromCollider(OverlapCheckBuffer[static_cast<std::size_t>(i)])) {
            enemy->ApplyDamage(AttackDamage, glm::vec3(0.0f));
            OnStruck(*enemy);
        }
    }
}

} // namespace varnok
