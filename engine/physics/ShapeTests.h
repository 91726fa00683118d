#pragma once

#include "engine/Ray.h"
#include "engine/physics/WorldShape.h"

#include <algorithm>

namespace engine {

// Geometry of the physics: overlap and ray tests between world shapes. Touching counts as
// overlapping. A ray that starts inside a shape does not hit it.
class ShapeTests {
public:
    static bool Overlap(const WorldShape& s, const WorldShape& t);
    // The same for a sphere given by its centre and radius.
    static bool OverlapSphere(const WorldShape& s, const glm::vec3& center, float radius);
    // A sphere against a box given by its centre, half extents and unit rotation, and against
    // a segment with the sum of the two radii: the sphere tests on a shape's parts, as a
    // query's inner loop finds them kept.
    static bool SphereMeetsBox(const glm::vec3& center, float radius, const glm::vec3& boxCenter, const glm::vec3& half,
                               const glm::quat& rotation);
    static bool SphereMeetsSegment(const glm::vec3& center, float radii, const glm::vec3& a, const glm::vec3& b);
    static bool Raycast(const WorldShape& s, const Ray& ray, float maxDistance, float& distance, glm::vec3& normal);

    static glm::vec3 ClosestPointOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);
    // The same for a box given by its centre, half extents and unit rotation, as a query's
    // inner loop finds it kept.
    template <bool Turned>
    static glm::vec3 ClosestPointOnBox(const glm::vec3& center, const glm::vec3& half, const glm::quat& rotation, const glm::vec3& p);
    static float SegmentSegmentDistanceSq(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                                          const glm::vec3& q2);
    static glm::vec3 ClosestPointOnBox(const WorldShape& box, const glm::vec3& p);
    static float SegmentBoxDistanceSq(const WorldShape& box, const glm::vec3& a, const glm::vec3& b);
    // The same, or any distance no more than `enough` (squared) once one is found.
    static float SegmentBoxDistanceSq(const WorldShape& box, const glm::vec3& a, const glm::vec3& b, float enough);
    static bool BoxBox(const WorldShape& s, const WorldShape& t);
    // The same answer found the long way, with no pair settled early: every axis tried.
    static bool BoxBoxOnEveryAxis(const WorldShape& s, const WorldShape& t);
};

inline glm::vec3 ShapeTests::ClosestPointOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 < 1e-12f) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

template <bool Turned>
glm::vec3 ShapeTests::ClosestPointOnBox(const glm::vec3& center, const glm::vec3& half, const glm::quat& rotation, const glm::vec3& p) {
    if constexpr (!Turned) {
        return center + glm::clamp(p - center, -half, half);
    } else {
        const glm::vec3 local = glm::clamp(glm::conjugate(rotation) * (p - center), -half, half);
        return center + rotation * local;
    }
}

[[gnu::always_inline]] inline bool ShapeTests::SphereMeetsBox(const glm::vec3& center, float radius, const glm::vec3& boxCenter,
                                       const glm::vec3& half, const glm::quat& rotation) {
    const glm::vec3 d = center - (WorldShape::IsUnturned(rotation) ? ClosestPointOnBox<false>(boxCenter, half, rotation, center)
                                                                   : ClosestPointOnBox<true>(boxCenter, half, rotation, center));
    return glm::dot(d, d) <= radius * radius;
}

[[gnu::always_inline]] inline bool ShapeTests::SphereMeetsSegment(const glm::vec3& center, float radii, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = center - ClosestPointOnSegment(center, a, b);
    return glm::dot(d, d) <= radii * radii;
}

} // namespace engine
