#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    const glm::vec3& Center() const { return _center; }
    void SetCenter(const glm::vec3& c) { _center = c; ShapeChanged(); }
    float Radius() const { return _radius; }
    void SetRadius(float r) { _radius = r; ShapeChanged(); }

    // The centre follows the transform; the radius grows with the largest scale axis.
    WorldShape GetWorldShape() const override;

private:
    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
};

} // namespace engine
