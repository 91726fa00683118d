#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(WorldShape::Kind::Sphere) {}

    const glm::vec3& Center() const { return _shape.center; }
    void SetCenter(const glm::vec3& c) { _shape.center = c; ShapeChanged(); }
    // The radius grows with the largest scale axis.
    float Radius() const { return _shape.radius; }
    void SetRadius(float r) { _shape.radius = r; ShapeChanged(); }
};

} // namespace engine
