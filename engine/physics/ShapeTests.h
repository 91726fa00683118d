#pragma once

#include "engine/Ray.h"
#include "engine/physics/WorldShape.h"

namespace engine {

// Geometry of the physics: overlap and ray tests between world shapes. Touching counts as
// overlapping. A ray that starts inside a shape does not hit it.
class ShapeTests {
public:
    static bool Overlap(const WorldShape& s, const WorldShape& t);
    // The same for a sphere given by its centre and radius.
    static bool OverlapSphere(const WorldShape& s, const glm::vec3& center, float radius);
    static bool Raycast(const WorldShape& s, const Ray& ray, float maxDistance, float& distance, glm::vec3& normal);

    static glm::vec3 ClosestPointOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);
    static float SegmentSegmentDistanceSq(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                                          const glm::vec3& q2);
    static glm::vec3 ClosestPointOnBox(const WorldShape& box, const glm::vec3& p);
    static float SegmentBoxDistanceSq(const WorldShape& box, const glm::vec3& a, const glm::vec3& b);
    static bool BoxBox(const WorldShape& s, const WorldShape& t);
    // The same answer found the long way, with no pair settled early: every axis tried.
    static bool BoxBoxOnEveryAxis(const WorldShape& s, const WorldShape& t);
};

} // namespace engine
