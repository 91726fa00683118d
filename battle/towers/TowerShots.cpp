/*
 * Shared steps of a shot: preparing a barrel's recoil, placing and firing a projectile, and the
 * complete machine gun shot built on both. SetUpBarrelRecoil has to run before the recoil is first
 * played.
 */
#include "battle/towers/TowerShots.h"

#include "battle/ammo/Ammo.h"
#include "battle/towers/TowerBehaviour.h"
#include "core/sound/SoundController.h"
#include "engine/Object.h"

namespace varnok::TowerShots {

void SetUpBarrelRecoil(PartRecoil& recoil, engine::Object* barrel, float distance) {
    recoil.Part.Reset(barrel);
    // Capture takes no argument, so Part must be set before it.
    recoil.Capture();
    const glm::vec3 forward = barrel ? barrel->transform().LocalRotation() * glm::vec3(0, 0, 1) : glm::vec3(0, 0, 1);
    // An unrotated barrel with distance 0.2 moves by (0, 0, -0.2); one turned 90 degrees about y
    // moves by (-0.2, 0, 0).
    recoil.Offset = -forward * distance;
    recoil.OutTime = 0.1f;
    recoil.BackTime = 0.2f;
}

void FireFrom(Ammo* ammo, engine::Object* point, bool takeRotation, EnemyBaseBehaviour* target, float damage,
              float radius) {
    // With no projectile to be had, the shot is dropped.
    if (!ammo) return;
    if (point) {
        ammo->transform().SetPosition(point->transform().Position());
        if (takeRotation) ammo->transform().SetRotation(point->transform().Rotation());
    }
    ammo->Fire(target, damage, radius);
}

void MachineGunShot(TowerBehaviour& tower, PartRecoil& barrel) {
    barrel.Play();
    if (SoundController* sound = SoundController::Instance()) sound->PlayMachineGunFiringSound();
    FireFrom(tower.TakeAmmo(), tower.MuzzleMain.Get(), true, tower.CurrentTarget.Get(), tower.AttackDamage,
             tower.BlastRadius);
}

} // namespace varnok::TowerShots
