/*
 * Plays bursts of icon particles that fly to a UI target, using pooled emitters. Both spawn
 * methods share one path: Take fetches and configures an emitter, which is then placed, aimed and
 * started. When the emitter reports that it has finished, it is stopped and goes back to the pool.
 * Callers get null if the pool has no emitter to give.
 */
#include "battle/ui/FloatingParticleSpawnController.h"

#include "core/ui/UiSprites.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIParticleEmitter.h"

#include <algorithm>

namespace varnok {

using engine::ui::UIParticleEmitter;

// The pool's callback captures this controller, so the controller must stay at the same address
// for as long as its emitters can finish.
FloatingParticleSpawnController::FloatingParticleSpawnController(EmitterTemplate emitterTemplate,
                                                                 engine::Transform* parentTransform)
    : _floatingParticlesPool(std::move(emitterTemplate), parentTransform, _poolSize, [this](UIParticleEmitter* emitter) {
          // The burst is done when its last particle has arrived: the emitter goes back then,
          // so bursts after the tenth reuse emitters instead of piling up new ones.
          engine::Ref<UIParticleEmitter> ref(emitter);
          // The handler keeps a Ref, so an emitter destroyed in the meantime comes through as
          // null, which the release ignores.
          _finishedConnections += emitter->Finished.Subscribe([this, ref] { ReleaseFloatingParticleToPool(ref.Get()); });
      }) {}

// A pooled emitter still has the settings of its last burst, so icon, colour, count and trail are
// all set again on each take.
UIParticleEmitter* FloatingParticleSpawnController::Take(const std::string& particleIcon, int particleAmount,
                                                         const glm::vec4& trailerColor) {
    UIParticleEmitter* emitter = _floatingParticlesPool.Take();
    if (!emitter) return nullptr;
    const UiSprites::Look look = UiSprites::Current().Find(particleIcon);
    emitter->SetParticleIcon(look.glyph);
    emitter->SetColor(look.color);
    // A negative amount becomes 0, and anything above the maximum is cut down to it.
    emitter->SetEmitCount(std::clamp(particleAmount, 0, MaximumParticleAmount));
    emitter->SetTrailColor(trailerColor);
    return emitter;
}

UIParticleEmitter* FloatingParticleSpawnController::SpawnResourceParticle(engine::ui::RectTransform* attractorTarget,
                                                                          const std::string& particleIcon, int particleAmount,
                                                                          const glm::vec4& trailerColor) {
    // The middle of the screen in pixels: a 1080 by 1920 screen gives (540, 960).
    const glm::vec3 centre(static_cast<float>(engine::Screen::Width()) / 2.0f, static_cast<float>(engine::Screen::Height()) / 2.0f,
                           0.0f);
    return SpawnParticleAtWithAttractorTarget(centre, attractorTarget, particleIcon, particleAmount, trailerColor);
}

UIParticleEmitter* FloatingParticleSpawnController::SpawnParticleAtWithAttractorTarget(const glm::vec3& screenPosition,
                                                                                       engine::ui::RectTransform* attractorTarget,
                                                                                       const std::string& particleIcon,
                                                                                       int particleAmount,
                                                                                       const glm::vec4& trailerColor) {
    UIParticleEmitter* emitter = Take(particleIcon, particleAmount, trailerColor);
    if (!emitter) return nullptr;
    // Position and target are set before Play, so the first particles already leave from the right
    // place towards the right target.
    engine::ui::RectTransformUtility::SetScreenPosition(*emitter->rectTransform(), {screenPosition.x, screenPosition.y});
    emitter->SetAttractor(attractorTarget);
    emitter->Play();
    return emitter;
}

// A missing or destroyed emitter is skipped, which keeps dead objects out of the pool. Stopping
// comes first, so the emitter is idle by the time it can be taken again.
void FloatingParticleSpawnController::ReleaseFloatingParticleToPool(UIParticleEmitter* emitter) {
    if (!emitter || !emitter->gameObject()->IsAlive()) return;
    emitter->Stop();
    _floatingParticlesPool.Release(emitter);
}

} // namespace varnok
