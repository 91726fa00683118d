/*
 * Builds keyframed curves and evaluates them. Evaluate relies on the strictly increasing key times
 * the constructor enforces, both for its binary search and for dividing by a segment's length.
 * Linear and Constant use the same constructor, so equal times throw there too.
 */
#include "engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    for (size_t i = 1; i < _keys.size(); ++i) {
        // The negated comparison also rejects NaN times, for which a plain "less or equal" test
        // would be false.
        if (!(_keys[i].time > _keys[i - 1].time)) {
            throw std::invalid_argument("The keys of a curve must be in increasing time order.");
        }
    }
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float position) const {
    if (_keys.empty()) return 0.0f;
    // A NaN position reads as the start.
    float t = std::isnan(position) ? 0.0f : std::clamp(position, 0.0f, 1.0f);
    if (t <= _keys.front().time) return _keys.front().value;
    if (t >= _keys.back().time) return _keys.back().value;

    // The segment whose end is the first key after t.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    // The two returns above leave t strictly between the first and last key, so both neighbours
    // exist.
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;

    const float dt = b.time - a.time;
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Tangents are slopes over time, so dt scales them to the segment's own 0..1. For Linear(0, 0,
    // 0.5, 1) the slope is 2 and m0 and m1 are 1; at t = 0.25, s is 0.5 and the sum is 0 + 0.125 +
    // 0.5 - 0.125 = 0.5.
    const float m0 = a.outTangent * dt;
    const float m1 = b.inTangent * dt;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * m1;
}

} // namespace engine
