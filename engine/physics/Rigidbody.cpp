/*
 * Turns forces and torques into changes of a body's speed and spin, and keeps the body registered
 * with the physics world while it is enabled. Continuous modes gather accelerations until the
 * physics step takes them, whereas Impulse and VelocityChange alter the velocities at once.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <algorithm>

namespace engine {

namespace {
uint64_t gNextBodySerial = 1;
}

Rigidbody::Rigidbody() : _serial(gNextBodySerial++) {}

Rigidbody::~Rigidbody() {
    // Covers a body destroyed while still registered; after OnDisable the flag is already clear,
    // so it is not unregistered twice.
    if (_registered) Physics::Unregister(this);
}

void Rigidbody::OnEnable() {
    if (!_registered) {
        _registered = true;
        Physics::Register(this);
    }
}

void Rigidbody::OnDisable() {
    if (_registered) {
        _registered = false;
        Physics::Unregister(this);
    }
}

float Rigidbody::Inertia() const {
    // A solid ball as large as the body's colliders: good enough for tumbling debris.
    float r = 0.5f;
    if (gameObject()) {
        for (Collider* c : gameObject()->GetComponentsInChildren<Collider>()) {
            glm::vec3 e = c->WorldBounds().Extents();
            r = std::max(r, std::max({e.x, e.y, e.z}));
        }
    }
    // Two fifths of m r²: mass 2 and r 0.5 give 0.2. The floor of 0.5 on r keeps this above zero,
    // as AddTorque divides by it.
    return 0.4f * _mass * r * r;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (_isKinematic) return;
    switch (mode) {
    // Divided by the mass at the time of the call, since the pending sum holds accelerations.
    case ForceMode::Force: _pendingForce += force / _mass; break;
    case ForceMode::Acceleration: _pendingForce += force; break;
    case ForceMode::Impulse: _velocity += force / _mass; break;
    case ForceMode::VelocityChange: _velocity += force; break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (_isKinematic) return;
    const float inertia = Inertia();
    switch (mode) {
    case ForceMode::Force: _pendingTorque += torque / inertia; break;
    case ForceMode::Acceleration: _pendingTorque += torque; break;
    case ForceMode::Impulse: _angularVelocity += torque / inertia; break;
    case ForceMode::VelocityChange: _angularVelocity += torque; break;
    }
}

} // namespace engine
