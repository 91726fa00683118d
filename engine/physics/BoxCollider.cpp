/*
 * Places the box in the world; halving the full edge lengths gives its half extents.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/Transform.h"

namespace engine {

WorldShape BoxCollider::GetWorldShape() const {
    const Transform& t = transform();
    return WorldShape::Box(t.TransformPoint(_center), glm::abs(_size * 0.5f * t.LossyScale()), t.Rotation());
}

} // namespace engine
