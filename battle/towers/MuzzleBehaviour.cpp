#include "battle/towers/MuzzleBehaviour.h"

#include "battle/towers/MuzzleController.h"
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
    if (MuzzleController* controller = _heldBy.Get()) controller->OnKickStarted();
}

} // namespace varnok
