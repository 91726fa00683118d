/*
 * Hits the current target at once, with no projectile, and stretches the beam to reach it.
 */
#include "battle/towers/LaserTower.h"

#include "battle/enemies/EnemyBaseBehaviour.h"
#include "engine/Object.h"

namespace varnok {

void LaserTower::Shoot() {
    LaserBeam* beam = _laserParticle.Get();
    EnemyBaseBehaviour* target = CurrentTarget.Get();
    if (!target) {
        // ShootTrigger fires without the aim step's target check, so a shot can find no target.
        if (beam) beam->CloseNow();
        return;
    }
    if (beam) beam->Show(glm::distance(beam->transform().Position(), target->transform().Position()));
    target->ApplyDamage(AttackDamage, glm::vec3(0.0f));
}

} // namespace varnok
