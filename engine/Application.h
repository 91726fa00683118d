#pragma once

#include "engine/Event.h"

namespace engine {

// Runs one frame of the world in the fixed order: input, fixed steps, Start and Update,
// routines, tweens, scene operations, LateUpdate, the destroy queue, then drawing.
class Application {
public:
    static Application& Get();

    // Engine services hook in here (input polling, physics, drawing).
    Event<> InputPhase;
    Event<> FixedStepPhase;   // before the components' FixedUpdate of each step
    Event<> PostLateUpdatePhase;
    Event<> RenderPhase;
    // After RenderPhase, before the frame is shown: what lies over the world (the UI).
    Event<> OverlayPhase;
    // The application's window gained or lost the input focus (the player switched away).
    Event<> FocusGained;
    Event<> FocusLost;
    bool HasFocus() const { return _hasFocus; }
    // Raises the matching event only when the focus really changes.
    void SetFocus(bool focused);

    void RunFrame(float realDeltaSeconds);

    // Frame rate the host aims for; 0 or less means as fast as possible.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    // The time one frame may take at the target rate. A zero or unknown rate (headless,
    // some drivers) falls back to 60 frames a second instead of spinning or stalling.
    double FrameBudgetSeconds() const;
    static constexpr int FallbackFrameRate = 60;

    void Quit() { _quit = true; }
    bool QuitRequested() const { return _quit; }
    void ResetForTests();

    // Fixed steps per frame at most, so a slow frame cannot spiral.
    static constexpr int MaximumFixedStepsPerFrame = 8;

private:
    Application() = default;
    double _fixedAccumulator = 0.0;
    int _targetFrameRate = 60;
    bool _quit = false;
    bool _hasFocus = true;
};

} // namespace engine
