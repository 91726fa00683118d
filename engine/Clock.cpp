#include "engine/Clock.h"

namespace engine {

Clock::TimePoint Clock::UtcNow() { return _override ? *_override : std::chrono::system_clock::now(); }

int64_t Clock::UtcNowUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(UtcNow().time_since_epoch()).count();
}

void Clock::SetOverride(std::optional<TimePoint> now) { _override = now; }

void Clock::Advance(std::chrono::seconds by) {
    if (_override) *_override += by;
}

} // namespace engine
