/*
 * Holds the pose and lens that are handed from virtual cameras to the real one, and mixes two such
 * states into one.
 */
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// What a virtual camera asks of the real one.
struct CameraLens {
    float fieldOfView = 60.0f;      // vertical degrees, perspective cameras
    float orthographicSize = 5.0f;  // half height, orthographic cameras
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
};

struct CameraState {
    glm::vec3 position{0.0f};
    // The identity rotation, with w first.
    glm::quat rotation{1, 0, 0, 0};
    CameraLens lens;

    // Gives a at 0 and b at 1. It does not clamp t, so callers keep it in that range. Fields of
    // view of 60 and 40 at 0.25 give 55.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
        CameraState s;
        s.position = a.position + (b.position - a.position) * t;
        // Slerp takes the shorter arc and keeps the quaternion at unit length, which a plain mix
        // would not.
        s.rotation = glm::slerp(a.rotation, b.rotation, t);
        s.lens.fieldOfView = a.lens.fieldOfView + (b.lens.fieldOfView - a.lens.fieldOfView) * t;
        s.lens.orthographicSize = a.lens.orthographicSize + (b.lens.orthographicSize - a.lens.orthographicSize) * t;
        s.lens.nearClipPlane = a.lens.nearClipPlane + (b.lens.nearClipPlane - a.lens.nearClipPlane) * t;
        s.lens.farClipPlane = a.lens.farClipPlane + (b.lens.farClipPlane - a.lens.farClipPlane) * t;
        return s;
    }
};

} // namespace engine
