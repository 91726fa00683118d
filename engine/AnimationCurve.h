#pragma once

#include <vector>

namespace engine {

// One key of a curve: where it sits, its value, and the slopes on either side of it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// A keyframed curve evaluated on the position 0..1: cubic Hermite segments between keys,
// flat before the first key and after the last. An infinite tangent holds the key's value
// up to the next key (a step). A curve without keys reads 0 everywhere.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys must be in increasing time order; std::invalid_argument otherwise.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // The value at `position`, which is clamped to 0..1 first.
    float Evaluate(float position) const;

    const std::vector<Keyframe>& Keys() const { return _keys; }
    int Length() const { return static_cast<int>(_keys.size()); }

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    std::vector<Keyframe> _keys;
};

} // namespace engine
