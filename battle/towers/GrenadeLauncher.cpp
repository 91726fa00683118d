#include "battle/towers/GrenadeLauncher.h"

#include "battle/towers/TowerShots.h"

namespace varnok {

void GrenadeLauncher::Shoot() {
    Ammo* projectile = TakeAmmo();
    MuzzleController* controller = _muzzleController.Get();
    MuzzleBehaviour* muzzle = controller ? controller->GetNextMuzzle() : nullptr;
    if (!muzzle) return;
    muzzle->PlayMuzzleFire();
    TowerShots::FireFrom(projectile, muzzle->ShootPoint.Get(), false, CurrentTarget.Get(), AttackDamage, BlastRadius);
}

} // namespace varnok
