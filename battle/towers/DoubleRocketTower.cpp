#include "battle/towers/DoubleRocketTower.h"

namespace varnok {

void DoubleRocketTower::Shoot() {
    if (_muzzles.empty()) return;
    DoubleRocketMuzzleBehaviour* muzzle =
        _muzzles[static_cast<std::size_t>(_muzzleIndex % static_cast<int>(_muzzles.size()))].Get();
    ++_muzzleIndex;
    // A rocket is taken only for a tube that fires it: one taken and left would be lost to the pool.
    if (muzzle) muzzle->Fire(TakeAmmo(), CurrentTarget.Get(), AttackDamage, BlastRadius);
}

} // namespace varnok
