/*
 * Sets up the barrel's recoil once, then hands it to TowerShots with each shot.
 */
#include "battle/towers/MachineGunTower.h"

#include "battle/towers/TowerShots.h"

namespace varnok {

void MachineGunTower::Awake() { TowerShots::SetUpBarrelRecoil(_barrelSequence, _barrel.Get(), 0.1f); }

void MachineGunTower::Shoot() {
    TowerShots::MachineGunShot(*this, _barrelSequence);
}

} // namespace varnok
