#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/camera/CameraState.h"

namespace engine {

class VirtualCamera;

// Sits on the real camera and, after every frame's updates, puts it where the live virtual
// camera says, blending over a while when another one takes over.
class CameraBrain : public Component {
public:
    enum class BlendStyle { Cut, Linear, EaseInOut };

    BlendStyle DefaultBlendStyle() const { return _style; }
    float DefaultBlendTime() const { return _blendTime; }
    void SetDefaultBlend(BlendStyle style, float seconds) {
        _style = style;
        _blendTime = seconds < 0.0f ? 0.0f : seconds;
    }
    // Blends and camera motion on real time, so they go on while the game is paused.
    bool IgnoreTimeScale() const { return _ignoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) { _ignoreTimeScale = ignore; }

    VirtualCamera* ActiveVirtualCamera() const { return _live.Get(); }
    bool IsBlending() const { return _blending; }
    const CameraState& Output() const { return _output; }

    void Tick(float deltaTime);
    void LateUpdate() override;

private:
    VirtualCamera* PickLive() const;

    BlendStyle _style = BlendStyle::EaseInOut;
    float _blendTime = 0.5f;
    bool _ignoreTimeScale = false;
    Ref<VirtualCamera> _live;
    bool _hasOutput = false;
    CameraState _output;
    bool _blending = false;
    CameraState _blendFrom;
    float _blendElapsed = 0.0f;
    float _blendDuration = 0.0f;
};

} // namespace engine
