#pragma once

#include "engine/Component.h"

#include <string>

namespace varnok {

// The missile of the ranged enemies: flies at the base at a fixed speed and hits it once it
// is within a unit on the ground plane.
class EnemyProjectile : public engine::Component {
public:
    static constexpr float _projectileSpeed = 4.0f;
    float _damageAmount = 0.0f;

    void Initialize(float damageAmount) { _damageAmount = damageAmount; }
    void Update() override;
};

} // namespace varnok
