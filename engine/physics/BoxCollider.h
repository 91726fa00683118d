#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(WorldShape::Kind::Box) {}

    const glm::vec3& Center() const { return _shape.center; }
    void SetCenter(const glm::vec3& c) { _shape.center = c; ShapeChanged(); }
    // Full edge lengths in the object's own units.
    const glm::vec3& Size() const { return _shape.size; }
    void SetSize(const glm::vec3& s) { _shape.size = s; ShapeChanged(); }
};

} // namespace engine
