#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis: 0 = x, 1 = y (the default), 2 = z. The height includes
// both caps; a height below twice the radius gives a sphere.
class CapsuleCollider : public Collider {
public:
    const glm::vec3& Center() const { return _center; }
    void SetCenter(const glm::vec3& c) { _center = c; ShapeChanged(); }
    float Radius() const { return _radius; }
    void SetRadius(float r) { _radius = r; ShapeChanged(); }
    float Height() const { return _height; }
    void SetHeight(float h) { _height = h; ShapeChanged(); }
    int Direction() const { return _direction; }
    void SetDirection(int axis) { _direction = axis < 0 || axis > 2 ? 1 : axis; ShapeChanged(); }

    WorldShape GetWorldShape() const override;

private:
    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

} // namespace engine
