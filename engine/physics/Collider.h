#pragma once

#include "engine/Bounds.h"
#include "engine/Component.h"
#include "engine/physics/WorldShape.h"

#include <cstdint>

namespace engine {

class Rigidbody;

// Base of the sphere, box and capsule colliders. A collider takes part in queries and
// contacts while its object is active and it is enabled; its layer is its object's layer.
// Subclasses that override OnEnable or OnDisable must call these.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger) {
        _isTrigger = trigger;
        ShapeChanged();
    }
    // The rigid body on this object or the nearest ancestor, if any.
    Rigidbody* AttachedRigidbody() const;
    // Creation order; queries report colliders in this order.
    uint64_t Serial() const { return _serial; }

    virtual WorldShape GetWorldShape() const = 0;
    Bounds WorldBounds() const { return GetWorldShape().AABB(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Shape settings changed: the physics picks the new shape up before its next query.
    void ShapeChanged();

private:
    friend class Physics;
    bool _isTrigger = false;
    int _physicsSlot = -1; // where the physics keeps it while it takes part
    uint64_t _serial;
};

} // namespace engine
