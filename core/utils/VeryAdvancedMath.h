#pragma once

#include <glm/glm.hpp>

namespace varnok {

class VeryAdvancedMath {
public:
    // v rotated counter-clockwise by the angle in degrees.
    static glm::vec2 RotateVector2ForDegrees(glm::vec2 v, float degrees);
    static glm::vec3 GetXZPlaneDirectionVector(float vertical, float horizontal) { return {horizontal, 0.0f, vertical}; }
};

class Vector3Utils {
public:
    // Direction from source to target on the ground plane, unit length, or zero when the two
    // stand (almost) on the same spot.
    static glm::vec3 LookDirectionXZ(const glm::vec3& source, const glm::vec3& target);
};

} // namespace varnok
