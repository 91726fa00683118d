/*
 * Ties a collider's lifetime and settings to the physics, and computes world shapes from local
 * ones. Enabling registers the collider, disabling or destroying it unregisters it, and a changed
 * setting is reported through ShapeChanged. World shapes are computed from the transform on each
 * call, not cached here.
 */
#include "engine/physics/Collider.h"

#include "engine/Object.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
uint64_t gNextSerial = 1;
}

Collider::Collider(WorldShape::Kind kind) : _serial(gNextSerial++) { _shape.kind = kind; }

Collider::~Collider() { Physics::Unregister(this); }

Rigidbody* Collider::AttachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::OnEnable() { Physics::Register(this); }

void Collider::OnDisable() { Physics::Unregister(this); }

void Collider::ShapeChanged() { Physics::ColliderChanged(this); }

WorldShape Collider::GetWorldShape() const { return _shape.InWorld(transform()); }

WorldShape LocalShape::InWorld(const Transform& t) const {
    switch (kind) {
    case WorldShape::Kind::Sphere: {
        const glm::vec3 s = glm::abs(t.LossyScale());
        // A sphere cannot stretch, so the largest axis scale applies: radius 1 at scale (1, 2, 3)
        // gives 3.
        return WorldShape::Sphere(t.TransformPoint(center), radius * std::max({s.x, s.y, s.z}));
    }
    // The absolute value keeps half extents positive under a mirroring scale.
    case WorldShape::Kind::Box: return WorldShape::Box(t.TransformPoint(center), glm::abs(size * 0.5f * t.LossyScale()), t.Rotation());
    case WorldShape::Kind::Capsule: {
        const glm::vec3 s = glm::abs(t.LossyScale());
        const int ax = direction;
        const float r = radius * std::max(s[(ax + 1) % 3], s[(ax + 2) % 3]);
        // The clamp stops the segment from turning inside out: height 1 and radius 1 give 0.5 - 1,
        // so 0, a sphere.
        const float half = std::max(0.0f, height * 0.5f * s[ax] - r);
        glm::vec3 axis(0.0f);
        axis[ax] = 1.0f;
        const glm::vec3 c = t.TransformPoint(center);
        const glm::vec3 d = t.Rotation() * axis * half;
        return WorldShape::Capsule(c - d, c + d, r);
    }
    }
    return {};
}

} // namespace engine
