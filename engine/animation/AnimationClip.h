#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

// Offsets an animation adds to one part's rest pose: position in the parent's frame,
// rotation in degrees about the part's own axes, and a scale factor.
struct PartPose {
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 scale{1.0f};

    static PartPose Lerp(const PartPose& a, const PartPose& b, float t) {
        return {a.position + (b.position - a.position) * t, a.rotation + (b.rotation - a.rotation) * t,
                a.scale + (b.scale - a.scale) * t};
    }
};

// One procedural motion of one part over a clip: a wave, a bump or a ramp on one property.
struct AnimationChannel {
    enum class Property { PositionX, PositionY, PositionZ, RotationX, RotationY, RotationZ, ScaleX, ScaleY, ScaleZ, Scale };
    enum class Shape {
        Sine,     // offset + amplitude * sin(2 pi (cycles * u + phase))
        Bounce,   // offset + amplitude * |sin(pi (cycles * u + phase))|
        Pulse,    // offset + amplitude * sin^2 of a half wave between start and end, 0 elsewhere
        Ramp,     // offset + amplitude * smoothstep(start, end, u)
        Constant, // offset + amplitude
        Saw,      // offset + amplitude * fract(cycles * u + phase): a steady spin or slide
    };
    std::string part;
    int partIndex = -1; // into the controller's list of parts, set when the state is added
    Property property = Property::PositionY;
    Shape shape = Shape::Sine;
    float amplitude = 0.0f;
    float offset = 0.0f;
    float cycles = 1.0f;
    float phase = 0.0f;
    float start = 0.0f;
    float end = 1.0f;

    // The value at u, the share of the clip played (0..1).
    float Evaluate(float u) const;
    void ApplyTo(PartPose& pose, float u) const;
};

// A named moment of a clip, in seconds from its start (the hit of an attack, ...).
struct AnimationEvent {
    float time = 0.0f;
    std::string name;
};

struct AnimationClip {
    float length = 1.0f; // seconds
    bool loop = true;
    std::vector<AnimationChannel> channels;
    std::vector<AnimationEvent> events; // sorted by time
};

} // namespace engine
