/*
 * Turns one animation channel into a number for a share u of its clip and folds that number into a
 * part's pose. The result depends on u and the channel's own fields alone, so play can jump, loop
 * or be blended freely. Values accumulate in the pose, so several channels may drive the same
 * property, and the caller has to start from a neutral pose.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265f;
}

float AnimationChannel::Evaluate(float u) const {
    switch (shape) {
    case Shape::Sine: return offset + amplitude * std::sin(2.0f * kPi * (cycles * u + phase));
    case Shape::Bounce: return offset + amplitude * std::abs(std::sin(kPi * (cycles * u + phase)));
    case Shape::Pulse: {
        const float span = end - start;
        // An empty window leaves here, before span divides below.
        if (span <= 0.0f || u < start || u > end) return offset;
        const float s = std::sin(kPi * (u - start) / span);
        return offset + amplitude * s * s;
    }
    case Shape::Ramp: {
        const float span = end - start;
        // An empty window makes the ramp a step at start. With start 0.2, end 0.6 and u 0.3, x is
        // 0.25 and the eased share 0.15625.
        float x = span > 0.0f ? std::clamp((u - start) / span, 0.0f, 1.0f) : (u >= start ? 1.0f : 0.0f);
        return offset + amplitude * x * x * (3.0f - 2.0f * x);
    }
    case Shape::Constant: return offset + amplitude;
    case Shape::Saw: {
        const float x = cycles * u + phase;
        // floor keeps the share in 0..1 for negative x too: -0.25 gives 0.75.
        return offset + amplitude * (x - std::floor(x));
    }
    }
    return 0.0f;
}

void AnimationChannel::ApplyTo(PartPose& pose, float u) const {
    const float v = Evaluate(u);
    switch (property) {
    case Property::PositionX: pose.position.x += v; break;
    case Property::PositionY: pose.position.y += v; break;
    case Property::PositionZ: pose.position.z += v; break;
    case Property::RotationX: pose.rotation.x += v; break;
    case Property::RotationY: pose.rotation.y += v; break;
    case Property::RotationZ: pose.rotation.z += v; break;
    // Scale channels multiply, so 0 changes nothing and two values of 0.5 give 2.25.
    case Property::ScaleX: pose.scale.x *= 1.0f + v; break;
    case Property::ScaleY: pose.scale.y *= 1.0f + v; break;
    case Property::ScaleZ: pose.scale.z *= 1.0f + v; break;
    case Property::Scale: pose.scale *= 1.0f + v; break;
    }
}

} // namespace engine
