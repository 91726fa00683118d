/*
 * Stateless vector helpers for turning a 2D vector and for finding a flat direction between two
 * points.
 */
#include "core/utils/VeryAdvancedMath.h"

#include <cmath>

namespace varnok {

glm::vec2 VeryAdvancedMath::RotateVector2ForDegrees(glm::vec2 v, float degrees) {
    // The factor is pi / 180; 90 degrees turns (1, 0) into (0, 1).
    const float a = degrees * 0.017453292f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

glm::vec3 Vector3Utils::LookDirectionXZ(const glm::vec3& source, const glm::vec3& target) {
    glm::vec3 d = target - source;
    d.y = 0.0f;
    float len = glm::length(d);
    // Dividing by a length near zero would give a meaningless direction.
    if (len > 1e-5f) return d / len;
    return glm::vec3(0.0f);
}

} // namespace varnok
