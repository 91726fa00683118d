/*
 * Fires a pooled shell and plays two small animations per shot: the barrel's recoil and a
 * decoration shell sliding back into place. Awake records both rest positions, Shoot starts both
 * movements, and TickEffects advances them and reports when they are over, so that the base class
 * can stop ticking them.
 */
#include "battle/towers/MortarTower.h"

#include "battle/towers/TowerShots.h"
#include "core/sound/SoundController.h"
#include "engine/tween/Ease.h"

#include <cmath>

namespace varnok {

namespace {
constexpr float ShellReturnTime = 0.5f;
}

void MortarTower::Awake() {
    // Capture reads the rest position through Part, so Part has to be set first.
    _barrelSequence.Part = _barrel;
    _barrelSequence.Capture();
    _barrelSequence.Offset = glm::vec3(0.0f, -0.1f, -0.1f);
    if (engine::Object* shell = _decorationAmmoInBarrel.Get()) _shellRest = shell->transform().LocalPosition();
}

void MortarTower::Shoot() {
    _barrelSequence.Stop();
    _barrelSequence.Play();
    if (engine::Object* shell = _decorationAmmoInBarrel.Get()) {
        // Half a unit back along the world direction (0, 1, 1), in the shell's own frame.
        const glm::vec3 away = shell->transform().InverseTransformDirection(glm::vec3(0.0f, 1.0f, 1.0f));
        // Measured from the stored rest position, so a shot during a slide doesn't push the shell
        // further back.
        _shellFrom = _shellRest - 0.5f * away;
        shell->transform().SetLocalPosition(_shellFrom);
        _shellTime = 0.0f;
    }
    LockOnPos = CurrentTarget.AsRef();
    if (SoundController* sound = SoundController::Instance()) sound->PlayMortarGunFiringSound();
    TowerShots::FireFrom(TakeAmmo(), MuzzleMain.Get(), true, LockOnPos.Get(), AttackDamage, BlastRadius);
}

bool MortarTower::TickEffects(float dt) {
    _barrelSequence.Tick(dt);
    // A negative time means that no slide is running, and only the barrel decides the result.
    if (_shellTime < 0.0f) return _barrelSequence.Playing();
    engine::Object* shell = _decorationAmmoInBarrel.Get();
    _shellTime += dt;
    const float p = std::min(_shellTime / ShellReturnTime, 1.0f);
    if (shell) shell->transform().SetLocalPosition(_shellFrom + (_shellRest - _shellFrom) * engine::Easing::Evaluate(engine::Ease::InExpo, p));
    if (p >= 1.0f) _shellTime = -1.0f;
    return true;
}

void MortarTower::OnDestroy() {
    TowerBehaviour::OnDestroy();
    _barrelSequence.Stop();
    _shellTime = -1.0f;
}

} // namespace varnok
