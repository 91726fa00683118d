/*
 * Advances the engine's clocks once a frame and sets them back to their starting values.
 */
#include "engine/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Time::BeginFrame(float realDelta) {
    float dt = _fixedFrame > 0.0f ? _fixedFrame : realDelta;
    // Comes before the cut to MaximumDeltaTime, so an infinite delta counts as 0, not as the
    // longest frame.
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
    dt = std::min(dt, MaximumDeltaTime);
    _unscaledDelta = dt;
    _delta = dt * _timeScale;
    _unscaledTime += dt;
    _time += _delta;
    ++_frameCount;
}

// Leaves _fixedFrame as it is, so the deterministic mode outlasts a reset.
void Time::Reset() {
    _delta = 0.0f;
    _unscaledDelta = 0.0f;
    _time = 0.0;
    _unscaledTime = 0.0;
    _timeScale = 1.0f;
    _fixedDelta = 0.02f;
    _frameCount = 0;
    _inFixedStep = false;
}

} // namespace engine
