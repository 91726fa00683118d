/*
 * Picks the current time from the first source that is set: the pinned moment, the played clock,
 * then the system clock. Pinning leaves the played clock in place underneath.
 */
#include "engine/Clock.h"

#include "engine/Time.h"

#include <algorithm>

namespace engine {

Clock::TimePoint Clock::UtcNow() {
    if (_override) return *_override;
    if (_played) {
        // Frame time started again from 0 (a reset between tests) counts from the start.
        const double played = std::max(Time::UnscaledTimeAsDouble() - _played->framesAtStart, 0.0);
        return _played->start + std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(played));
    }
    return std::chrono::system_clock::now();
}

int64_t Clock::UtcNowUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(UtcNow().time_since_epoch()).count();
}

void Clock::FollowFrames(TimePoint start) { _played = Played{start, Time::UnscaledTimeAsDouble()}; }

void Clock::FollowRealTime() { _played.reset(); }

void Clock::SetOverride(std::optional<TimePoint> now) { _override = now; }

void Clock::Advance(std::chrono::seconds by) {
    // Moves only a pinned clock.
    if (_override) *_override += by;
}

} // namespace engine
