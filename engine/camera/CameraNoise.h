#pragma once

#include "engine/Component.h"
#include "engine/camera/CameraState.h"

namespace engine {

// Hand-held shake for the virtual camera on the same object: smooth random drift of
// position and angle. The gains scale the profile; both at 0 means a still camera.
class CameraNoise : public Component {
public:
    float AmplitudeGain() const { return _amplitudeGain; }
    void SetAmplitudeGain(float g) { _amplitudeGain = g; }
    float FrequencyGain() const { return _frequencyGain; }
    void SetFrequencyGain(float g) { _frequencyGain = g; }

    // The profile: how far (units, degrees) and how often (per second) at gains of 1.
    glm::vec3 PositionAmplitude{0.06f, 0.06f, 0.0f};
    glm::vec3 RotationAmplitude{0.6f, 0.6f, 0.4f};
    float Frequency = 1.2f;

    // Moves the state by the noise at the current moment, then advances the moment.
    void Apply(CameraState& state, float deltaTime);

private:
    float _amplitudeGain = 1.0f;
    float _frequencyGain = 1.0f;
    float _time = 0.0f;
};

} // namespace engine
