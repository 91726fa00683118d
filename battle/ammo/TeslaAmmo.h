#pragma once

#include "battle/effects/EffectLifetime.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class Transform;
} // namespace engine

namespace varnok {

// One tesla arc from the coil to a struck enemy; it only shows the strike (the tower deals
// the damage) and goes back to its pool after its effect's duration.
class TeslaAmmo : public engine::Component {
public:
    glm::vec3 _constantParticleScaleMultiplier{0.35f, 0.35f, 1.0f};

    void Fire(const glm::vec3& from, engine::Transform& target);
    bool InPool() const { return _inPool; }
    void SetInPool(bool inPool) { _inPool = inPool; }
    void Update() override;

protected:
    void Awake() override;

private:
    EffectLifetime _effect;
    bool _inPool = false;
};

} // namespace varnok
