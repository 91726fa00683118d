#pragma once

#include "battle/ammo/Ammo.h"

namespace engine {
class Rigidbody;
}

namespace varnok {

// A lobbed shell: given, once, the velocity that lands it on the target's position of that
// moment in half a second; the physics flies it from then on.
class CatapultAmmo : public Ammo {
public:
    static constexpr float FlightTime = 0.5f;

    engine::Ref<engine::Rigidbody> _rigidbody;

    int SimultaneousAttackCount() const override { return 5; }
    // The launch velocity from origin to target in time under gravity.
    static glm::vec3 BallisticVelocity(const glm::vec3& origin, const glm::vec3& target, float time, const glm::vec3& gravity);

protected:
    void OnFired() override;
    void OnFixedUpdate() override;
    void DoOnExplode() override;

private:
    bool _lockOn = true;
};

} // namespace varnok
