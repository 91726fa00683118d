/*
 * Adds up spans of the engine's unscaled clock: Start opens a span, Stop adds it to the total, and
 * a read while running includes the open one. That clock changes only in Time::BeginFrame and
 * Time::Reset, so two reads within one frame give the same number.
 */
#pragma once

#include "engine/Time.h"

namespace engine {

// Measures unscaled frame time (so it is deterministic under a fixed frame time).
class Stopwatch {
public:
    void Start() {
        // A second Start while running keeps the first start time, so no measured time is lost.
        if (!_running) {
            _startedAt = Time::UnscaledTimeAsDouble();
            _running = true;
        }
    }
    void Stop() {
        if (_running) {
            _accumulated += Time::UnscaledTimeAsDouble() - _startedAt;
            _running = false;
        }
    }
    void Reset() {
        _running = false;
        _accumulated = 0.0;
    }
    void Restart() {
        Reset();
        Start();
    }
    bool IsRunning() const { return _running; }
    double ElapsedSeconds() const { return _accumulated + (_running ? Time::UnscaledTimeAsDouble() - _startedAt : 0.0); }
    double ElapsedMilliseconds() const { return ElapsedSeconds() * 1000.0; }

private:
    bool _running = false;
    double _startedAt = 0.0;
    double _accumulated = 0.0;
};

} // namespace engine
