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

    // The shape in the object's own space, and where the transform puts it now.
    const LocalShape& Shape() const { return _shape; }
    WorldShape GetWorldShape() const;
    Bounds WorldBounds() const { return GetWorldShape().AABB(); }

protected:
    explicit Collider(WorldShape::Kind kind);
    void OnEnable() override;
    void OnDisable() override;
    // Shape settings changed: the physics picks the new shape up before its next query.
    void ShapeChanged();
    // The settings of the shape; a subclass changes them, then calls ShapeChanged.
    LocalShape _shape;

private:
    friend class Physics;
    bool _isTrigger = false;
    int _physicsSlot = -1; // where the physics keeps it while it takes part
    uint64_t _serial;
};

} // namespace engine
