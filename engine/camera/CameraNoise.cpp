/*
 * Shifts and turns a camera state by sums of sine waves, read at a running time that moves on with
 * each call.
 */
#include "engine/camera/CameraNoise.h"

#include "engine/Transform.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kTwoPi = 6.2831853f;
// Two waves of unrelated frequencies per channel never line up into a visible loop.
float Wave(float t, float seed) {
    // The two weights add up to 1, so the result stays within -1 to 1 and an amplitude is the
    // furthest a channel can go.
    return 0.62f * std::sin(kTwoPi * (t * 1.0f + seed)) + 0.38f * std::sin(kTwoPi * (t * 2.718f + seed * 1.7f));
}
} // namespace

void CameraNoise::Apply(CameraState& state, float deltaTime) {
    if (_amplitudeGain != 0.0f) {
        const float t = _time;
        const glm::vec3 n(Wave(t, 0.13f), Wave(t * 1.11f, 0.57f), Wave(t * 0.93f, 0.91f));
        const glm::vec3 m(Wave(t * 1.07f, 0.31f), Wave(t * 0.97f, 0.73f), Wave(t * 1.19f, 0.05f));
        const glm::vec3 offset = PositionAmplitude * n * _amplitudeGain;
        // The offset is along the camera's own axes, so it must use the rotation before the next
        // line shakes it.
        state.position += state.rotation * offset;
        state.rotation = glm::normalize(state.rotation * EulerToQuat(RotationAmplitude * m * _amplitudeGain));
    }
    // Summing scaled steps lets the frequency change without a jump in the waves.
    _time += deltaTime * Frequency * _frequencyGain;
}

} // namespace engine
