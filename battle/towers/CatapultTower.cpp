/*
 * Fires one shot: it triggers the arm's animation, stores the current target in LockOnPos, plays
 * the sound and sends the ammunition from the main muzzle.
 */
#include "battle/towers/CatapultTower.h"

#include "battle/towers/TowerShots.h"
#include "core/sound/SoundController.h"
#include "engine/animation/Animator.h"

namespace varnok {

void CatapultTower::Shoot() {
    if (auto* animator = Animator.Get()) animator->SetTrigger("Fire");
    LockOnPos = CurrentTarget.AsRef();
    if (SoundController* sound = SoundController::Instance()) sound->PlayCatapultFiringSound();
    TowerShots::FireFrom(TakeAmmo(), MuzzleMain.Get(), true, LockOnPos.Get(), AttackDamage, BlastRadius);
}

} // namespace varnok
