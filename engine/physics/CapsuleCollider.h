#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis: 0 = x, 1 = y (the default), 2 = z. The height includes
// both caps; a height below twice the radius gives a sphere.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(WorldShape::Kind::Capsule) {}

    const glm::vec3& Center() const { return _shape.center; }
    void SetCenter(const glm::vec3& c) { _shape.center = c; ShapeChanged(); }
    float Radius() const { return _shape.radius; }
    void SetRadius(float r) { _shape.radius = r; ShapeChanged(); }
    float Height() const { return _shape.height; }
    void SetHeight(float h) { _shape.height = h; ShapeChanged(); }
    int Direction() const { return _shape.direction; }
    void SetDirection(int axis) { _shape.direction = static_cast<uint8_t>(axis < 0 || axis > 2 ? 1 : axis); ShapeChanged(); }
};

} // namespace engine
