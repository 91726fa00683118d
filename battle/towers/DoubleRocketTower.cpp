#include "battle/towers/DoubleRocketTower.h"

namespace varnok {

void DoubleRocketTower::Shoot() {
    Ammo* projectile = TakeAmmo();
    if (_muzzles.empty()) return;
    DoubleRocketMuzzleBehaviour* muzzle =
        _muzzles[static_cast<std::size_t>(_muzzleIndex % static_cast<int>(_muzzles.size()))].Get();
    ++_muzzleIndex;
    if (muzzle) muzzle->Fire(projectile, CurrentTarget.Get(), AttackDamage, BlastRadius);
}

} // namespace varnok
