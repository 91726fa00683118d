#include "battle/towers/MuzzleBehaviour.h"

#include "battle/towers/MuzzleController.h"
#include "battle/towers/TowerBehaviour.h"
#include "engine/Object.h"
#include "engine/render/ParticleSystem.h"

namespace varnok {

void MuzzleBehaviour::Awake() {
    _shootAnimTween.Part.Reset(gameObject());
    _shootAnimTween.Capture();
    _shootAnimTween.Offset = glm::vec3(0.0f, 0.0f, -0.75f);
    _shootAnimTween.OutTime = 0.1f;
    _shootAnimTween.BackTime = 0.1f;
    _shootAnimTween.Cycles = 1;
}

void MuzzleBehaviour::PlayMuzzleFire() {
    for (auto& fire : _muzzleFires) {
        // Each flash is one system of its own: no children to gather.
        if (auto* f = fire.Get()) f->Play(false);
    }
    PlayShootAnimTween();
}

void MuzzleBehaviour::PlayShootAnimTween() {
    _shootAnimTween.Stop();
    _shootAnimTween.Play();
    MuzzleController* controller = _heldBy.Get();
    // A muzzle new to its drum is not held yet: the drum is above it.
    if (!controller) controller = gameObject()->GetComponentInParent<MuzzleController>();
    if (controller) controller->OnKickStarted();
}

void MuzzleController::OnKickStarted() {
    _kicking = true;
    if (TowerBehaviour* tower = _tower.Get()) tower->OnEffectStarted();
}

} // namespace varnok
