#pragma once

#include "engine/Ray.h"

#include <cmath>
#include <glm/glm.hpp>

namespace engine {

// An infinite plane: points p with dot(normal, p) + distance == 0.
struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    Plane(const glm::vec3& inNormal, const glm::vec3& inPoint) {
        float len = glm::length(inNormal);
        normal = len > 1e-12f ? inNormal / len : glm::vec3(0.0f);
        distance = -glm::dot(normal, inPoint);
    }

    float GetDistanceToPoint(const glm::vec3& p) const { return glm::dot(normal, p) + distance; }
    glm::vec3 ClosestPointOnPlane(const glm::vec3& p) const { return p - normal * GetDistanceToPoint(p); }
    bool GetSide(const glm::vec3& p) const { return GetDistanceToPoint(p) > 0.0f; }

    // Distance along the ray to the plane in enter. False when the ray runs parallel
    // (enter 0) or meets the plane behind its origin (enter negative).
    bool Raycast(const Ray& ray, float& enter) const {
        float vdot = glm::dot(ray.direction, normal);
        float ndot = -glm::dot(ray.origin, normal) - distance;
        if (std::abs(vdot) < 1e-6f) {
            enter = 0.0f;
            return false;
        }
        enter = ndot / vdot;
        return enter > 0.0f;
    }
};

} // namespace engine
