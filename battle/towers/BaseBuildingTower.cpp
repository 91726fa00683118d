/*
 * Prepares the barrel's recoil before the common tower initialisation, then passes it along with
 * each machine gun shot.
 */
#include "battle/towers/BaseBuildingTower.h"

#include "battle/towers/TowerShots.h"

namespace varnok {

void BaseBuildingTower::Initialize() {
    TowerShots::SetUpBarrelRecoil(_barrelSequence, _barrel.Get(), 0.1f);
    TowerBehaviour::Initialize();
}

void BaseBuildingTower::Shoot() {
    TowerShots::MachineGunShot(*this, _barrelSequence);
}

} // namespace varnok
