#pragma once

#include "core/gamesystem/GameSystemBase.h"
#include "core/input/TouchData.h"
#include "engine/Event.h"
#include "engine/Stopwatch.h"

#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace varnok {

// Turns touches into the battle's gestures: a touch starting, held and moved, ending, small
// drags, a two-finger pinch and a short tap, each saying whether the touch is over the UI.
// Positions are viewport units of the main camera.
class TvkInputController : public GameSystemBase<TvkInputController> {
public:
    using ScreenToViewport = std::function<glm::vec3(const glm::vec2& screenPixels)>;

    static constexpr double TapMilliseconds = 150.0;
    static constexpr float SwipeLimit = 0.12f;
    static constexpr float PinchThreshold = 0.001f;

    // Start position, over UI.
    static inline engine::Event<glm::vec3, bool> OnTouchStarted;
    // Current position, over UI.
    static inline engine::Event<glm::vec3, bool> OnTouchingContinues;
    // End position, over UI, is a tap.
    static inline engine::Event<glm::vec3, bool, bool> OnTouchingCompleted;
    // Movement since the last frame.
    static inline engine::Event<glm::vec3> Swiped;
    // True when the two touches move closer.
    static inline engine::Event<bool> Pinching;
    // Whether the tap started over UI.
    static inline engine::Event<bool> Tapped;
    static inline engine::Event<glm::vec3> PositionRelativeToPressStartPos;
    static inline engine::Event<glm::vec3> PositionRelativeToScreenCenter;

    bool _isMultiTouchEnabled = false;

    // Set when a controller starts; while off, nothing is read.
    static bool IsActive() { return _isActive; }
    bool AtLeastOneTouchExists() const;
    const std::vector<TouchData>& Touches() const { return _touchDataCollection; }
    // Whether the screen position of touch n hits anything on the UI layer.
    bool CheckIfOnUi(int n);

    // Where the main camera comes from: the camera manager sets this when it starts, and the
    // controller takes the camera once, when it starts. Until then the camera covers the screen.
    static void SetMainCameraSource(std::function<ScreenToViewport()> source);
    static void ResetForTests();

    void OnUpdate() override;

protected:
    void OnInitialize() override;
    void OnShutdown() override {}

private:
    glm::vec3 PositionOf(int n) const;
    void OnTouchStartedFor(int n);
    void OnTouchContinuedFor(int n);
    void OnTouchEndedFor(int n);

    static inline bool _isActive = false;
    int _allowedTouchCounts = 1;
    ScreenToViewport _camera;
    std::vector<TouchData> _touchDataCollection;
    glm::vec3 _viewportScreenCenter{0.5f, 0.5f, 0.0f};
    bool _tapStartedOnUI = false;
    bool _isFirstFrameOnTap = false;
    engine::Stopwatch _stopwatch;
};

} // namespace varnok
