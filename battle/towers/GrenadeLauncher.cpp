#include "battle/towers/GrenadeLauncher.h"

#include "battle/towers/TowerShots.h"

namespace varnok {

void GrenadeLauncher::Shoot() {
    MuzzleController* controller = _muzzleController.Get();
    MuzzleBehaviour* muzzle = controller ? controller->GetNextMuzzle() : nullptr;
    // As the rocket pod: no grenade is taken without a muzzle to fire it.
    if (!muzzle) return;
    muzzle->PlayMuzzleFire();
    TowerShots::FireFrom(TakeAmmo(), muzzle->ShootPoint.Get(), false, CurrentTarget.Get(), AttackDamage, BlastRadius);
}

} // namespace varnok
