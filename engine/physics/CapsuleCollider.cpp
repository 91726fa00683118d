/*
 * Turns a capsule's local settings into a world segment and radius. With radius 0.5, height 2,
 * direction 1 and scale (1, 3, 2), the radius becomes 1 and the half segment 3 - 1 = 2.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

WorldShape CapsuleCollider::GetWorldShape() const {
    const Transform& t = transform();
    glm::vec3 s = glm::abs(t.LossyScale());
    const int ax = _direction;
    const float radialScale = std::max(s[(ax + 1) % 3], s[(ax + 2) % 3]);
    const float r = _radius * radialScale;
    const float half = std::max(0.0f, _height * 0.5f * s[ax] - r);
    glm::vec3 axis(0.0f);
    axis[ax] = 1.0f;
    glm::vec3 c = t.TransformPoint(_center);
    glm::vec3 d = t.Rotation() * axis * half;
    return WorldShape::Capsule(c - d, c + d, r);
}

} // namespace engine
