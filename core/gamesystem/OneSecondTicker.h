#pragma once

#include "engine/Event.h"

#include <functional>

namespace varnok {

// The one periodic check of the game: once a second of real time, on the main thread, every
// subscribed check runs in subscription order. The loop host advances it each frame, so the
// checks (the shop's daily reset, the weekly-login restart, energy regeneration) change and
// save the player data between frames like everything else.
class OneSecondTicker {
public:
    static constexpr double Period = 1.0;

    // The check runs on every tick until the connection ends. A check that throws is logged
    // and the others still run.
    engine::Connection Subscribe(std::function<void()> check);

    // Adds a frame's real time. A frame of more than a second still gives one tick: the checks
    // look at the clock, not at how many ticks they missed.
    void Advance(double realSeconds);

    // Runs every check now, as a tick does.
    void Tick() const;

private:
    engine::Event<> _tick;
    double _accumulated = 0.0;
};

} // namespace varnok
