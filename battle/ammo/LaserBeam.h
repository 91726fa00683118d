#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class LineRenderer;
class Object;
} // namespace engine

namespace varnok {

// The laser tower's beam: shown for a moment at each shot, closing itself when no shot
// follows within its self-close time; its texture scrolls along it.
class LaserBeam : public engine::Component {
public:
    engine::Ref<engine::Object> _beamStart;
    engine::Ref<engine::Object> _beamEnd;
    engine::Ref<engine::Object> _beam;
    engine::Ref<engine::LineRenderer> _line;
    float _beamLength = 100.0f;
    float _textureScrollSpeed = 4.0f;
    float _textureLengthScale = 1.0f;
    float _selfCloseTimeInSeconds = 0.1f;

    void Show(float length);
    void Show();
    void Hide();
    void CloseNow() { _closeTimer = 9999.0f; }
    void SetSelfCloseTime(float seconds) { _selfCloseTimeInSeconds = seconds; }
    bool IsHidden() const { return _isHidden; }
    float BeamLength() const { return _beamLength; }

    void Update() override;

private:
    bool _isHidden = true;
    float _closeTimer = 0.0f;
};

} // namespace varnok
