#pragma once

#include <cstdint>

namespace engine {

// Frame time. Scaled time follows the time scale; unscaled time is real time, or the fixed
// frame time in the deterministic mode.
class Time {
public:
    static float DeltaTime() { return _delta; }
    static float UnscaledDeltaTime() { return _unscaledDelta; }
    static float TimeSinceStart() { return static_cast<float>(_time); }
    static double TimeAsDouble() { return _time; }
    static float UnscaledTime() { return static_cast<float>(_unscaledTime); }
    static double UnscaledTimeAsDouble() { return _unscaledTime; }
    static float TimeScale() { return _timeScale; }
    static void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    static float FixedDeltaTime() { return _fixedDelta; }
    static void SetFixedDeltaTime(float dt) { _fixedDelta = dt > 0.0f ? dt : 0.02f; }
    static int64_t FrameCount() { return _frameCount; }
    static bool InFixedStep() { return _inFixedStep; }
    // Longest frame the simulation accepts; a long stall is cut to this.
    static constexpr float MaximumDeltaTime = 0.3333333f;

    // Deterministic mode: every frame lasts exactly this long (0 turns it off).
    static void SetFixedFrameTime(float seconds) { _fixedFrame = seconds > 0.0f ? seconds : 0.0f; }
    static float FixedFrameTime() { return _fixedFrame; }

    // Called by the application at the start of each frame with the measured real time.
    static void BeginFrame(float realDelta);
    static void SetInFixedStep(bool v) { _inFixedStep = v; }
    static void Reset();

private:
    static inline float _delta = 0.0f;
    static inline float _unscaledDelta = 0.0f;
    static inline double _time = 0.0;
    static inline double _unscaledTime = 0.0;
    static inline float _timeScale = 1.0f;
    static inline float _fixedDelta = 0.02f;
    static inline float _fixedFrame = 0.0f;
    static inline int64_t _frameCount = 0;
    static inline bool _inFixedStep = false;
};

} // namespace engine
