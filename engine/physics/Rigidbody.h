#pragma once

#include "engine/Component.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <utility>

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A simple rigid body moved by the physics each fixed step: gravity, drag, impulses and
// torque. It rests on non-trigger colliders that have no moving body of their own (the
// ground, walls, kinematic bodies). Kinematic bodies are moved only by code.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    const glm::vec3& Velocity() const { return _velocity; }
    void SetVelocity(const glm::vec3& v) { _velocity = v; }
    // Radians per second about the world axes.
    const glm::vec3& AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(const glm::vec3& w) { _angularVelocity = w; }
    float Mass() const { return _mass; }
    void SetMass(float m) { _mass = m > 1e-6f ? m : 1e-6f; }
    float Drag() const { return _drag; }
    void SetDrag(float d) { _drag = d < 0.0f ? 0.0f : d; }
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float d) { _angularDrag = d < 0.0f ? 0.0f : d; }
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool g) { _useGravity = g; }
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool k) { _isKinematic = k; }
    // Share of the sliding speed kept per contact step (1 = ice, 0 = glue).
    float Friction() const { return _friction; }
    void SetFriction(float f) { _friction = f; }

    // Both do nothing on a kinematic body.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // Whether the last physics step found the body resting on something below it.
    bool Grounded() const { return _grounded; }
    uint64_t Serial() const { return _serial; }

    // Used by the physics step: the forces gathered since the last step (as accelerations),
    // emptied by taking them, and the resting state it found.
    glm::vec3 TakePendingAcceleration() { return std::exchange(_pendingForce, glm::vec3(0.0f)); }
    glm::vec3 TakePendingAngularAcceleration() { return std::exchange(_pendingTorque, glm::vec3(0.0f)); }
    void SetGroundedFromPhysics(bool grounded) { _grounded = grounded; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float Inertia() const;

    glm::vec3 _velocity{0.0f};
    glm::vec3 _angularVelocity{0.0f};
    glm::vec3 _pendingForce{0.0f};   // force and acceleration, applied over the next step
    glm::vec3 _pendingTorque{0.0f};
    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    float _friction = 0.6f;
    bool _useGravity = true;
    bool _isKinematic = false;
    bool _grounded = false;
    bool _registered = false;
    uint64_t _serial;
};

} // namespace engine
