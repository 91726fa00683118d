#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const glm::vec3& Center() const { return _center; }
    void SetCenter(const glm::vec3& c) { _center = c; ShapeChanged(); }
    // Full edge lengths in the object's own units.
    const glm::vec3& Size() const { return _size; }
    void SetSize(const glm::vec3& s) { _size = s; ShapeChanged(); }

    WorldShape GetWorldShape() const override;

private:
    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
};

} // namespace engine
