/*
 * Builds the collider's world sphere: signs are dropped, so a scale of (1, -3, 2) triples the
 * radius.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

WorldShape SphereCollider::GetWorldShape() const {
    const Transform& t = transform();
    glm::vec3 s = glm::abs(t.LossyScale());
    return WorldShape::Sphere(t.TransformPoint(_center), _radius * std::max({s.x, s.y, s.z}));
}

} // namespace engine
