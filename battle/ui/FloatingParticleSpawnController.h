#pragma once

#include "core/pool/UiComponentPool.h"
#include "engine/Event.h"

#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace engine {
class Object;
class Transform;
namespace ui {
class RectTransform;
class UIParticleEmitter;
} // namespace ui
} // namespace engine

namespace varnok {

// Bursts of particles that fly collected currency into its counter. Emitters are pooled under
// the controller's transform (ten made ahead) and go back when their last particle arrives.
class FloatingParticleSpawnController {
public:
    using EmitterTemplate = std::function<engine::ui::UIParticleEmitter*(engine::Object* parent)>;
    static constexpr int _poolSize = 10;
    static constexpr int MaximumParticleAmount = 10;

    FloatingParticleSpawnController(EmitterTemplate emitterTemplate, engine::Transform* parentTransform);

    // A burst from the middle of the screen. `particleIcon` is a sprite name of the UI content.
    engine::ui::UIParticleEmitter* SpawnResourceParticle(engine::ui::RectTransform* attractorTarget,
                                                         const std::string& particleIcon, int particleAmount,
                                                         const glm::vec4& trailerColor);
    engine::ui::UIParticleEmitter* SpawnParticleAtWithAttractorTarget(const glm::vec3& screenPosition,
                                                                      engine::ui::RectTransform* attractorTarget,
                                                                      const std::string& particleIcon,
                                                                      int particleAmount, const glm::vec4& trailerColor);
    void ReleaseFloatingParticleToPool(engine::ui::UIParticleEmitter* emitter);

    std::size_t QueuedEmitters() const { return _floatingParticlesPool.Queued(); }
    int CreatedEmitters() const { return _floatingParticlesPool.Created(); }

private:
    engine::ui::UIParticleEmitter* Take(const std::string& particleIcon, int particleAmount, const glm::vec4& trailerColor);

    // Declared first: the pool's emitters hold subscriptions made into it.
    engine::ConnectionList _finishedConnections;
    UiComponentPool<engine::ui::UIParticleEmitter> _floatingParticlesPool;
};

} // namespace varnok
