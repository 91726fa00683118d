#pragma once

#include "battle/towers/PartRecoil.h"

namespace engine {
class Object;
}

namespace varnok {

class Ammo;
class EnemyBaseBehaviour;
class TowerBehaviour;

// Pieces of firing several tower kinds share.
namespace TowerShots {
// A barrel kicked back along its own forward axis by `distance` in 0.1 s and returned in 0.2 s.
void SetUpBarrelRecoil(PartRecoil& recoil, engine::Object* barrel, float distance);
// Places a pooled projectile at a point (with the point's rotation when asked) and fires it.
void FireFrom(Ammo* ammo, engine::Object* point, bool takeRotation, EnemyBaseBehaviour* target, float damage,
              float radius);
// The machine gun's shot (and the base gun's): recoil, sound, a pooled bullet from MuzzleMain.
void MachineGunShot(TowerBehaviour& tower, PartRecoil& barrel);
} // namespace TowerShots

} // namespace varnok
