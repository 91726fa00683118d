#pragma once

#include "engine/Bounds.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Transform;

// A collider's volume in world space, ready for the overlap and ray tests.
struct WorldShape {
    enum class Kind : uint8_t { Sphere, Box, Capsule };
    // A sphere's fields first, then a box's, then a capsule's: a test reads only the front.
    Kind kind = Kind::Sphere;
    float radius = 0.5f;                     // sphere and capsule
    glm::vec3 center{0.0f};                  // sphere and box centre, capsule midpoint
    glm::vec3 halfExtents{0.5f};             // box
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f}; // box orientation, of unit length
    glm::vec3 a{0.0f}, b{0.0f};              // capsule segment ends (the centres of its caps)

    static WorldShape Sphere(const glm::vec3& c, float r) {
        WorldShape s;
        s.kind = Kind::Sphere;
        s.center = c;
        s.radius = r;
        return s;
    }
    static WorldShape Box(const glm::vec3& c, const glm::vec3& half, const glm::quat& rot) {
        WorldShape s;
        s.kind = Kind::Box;
        s.center = c;
        s.halfExtents = half;
        s.rotation = glm::normalize(rot);
        return s;
    }
    static WorldShape Capsule(const glm::vec3& p0, const glm::vec3& p1, float r) {
        WorldShape s;
        s.kind = Kind::Capsule;
        s.a = p0;
        s.b = p1;
        s.center = (p0 + p1) * 0.5f;
        s.radius = r;
        return s;
    }

    // A box that is not turned at all (a range box, a wall on the grid): its tests skip the
    // rotations, which would give back the same numbers.
    bool Unturned() const { return IsUnturned(rotation); }
    static bool IsUnturned(const glm::quat& q) { return q.w == 1.0f && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f; }

    // The rotation undone: a unit quaternion's conjugate, exact, so not worth keeping beside it.
    glm::quat InverseRotation() const { return glm::conjugate(rotation); }

    Bounds AABB() const;
    // How far the shape reaches from its centre along a unit direction.
    float SupportExtent(const glm::vec3& dir) const;
};

// A collider's volume in its object's own space, as its settings give it.
struct LocalShape {
    glm::vec3 center{0.0f};
    float radius = 0.5f;  // sphere and capsule
    glm::vec3 size{1.0f}; // box: full edge lengths
    float height = 2.0f;  // capsule, both caps included
    WorldShape::Kind kind = WorldShape::Kind::Sphere;
    uint8_t direction = 1; // capsule: along x (0), y (1) or z (2)

    // Where the transform puts it: the centre follows the transform; a sphere's radius grows
    // with the largest scale axis, a capsule's with the larger of the two across it.
    WorldShape InWorld(const Transform& t) const;
};

} // namespace engine
