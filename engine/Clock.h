#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

// Wall-clock time in UTC. Tests can pin it.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint UtcNow();
    static int64_t UtcNowUnixSeconds();
    // Pins the clock (tests); nullopt returns to the real clock.
    static void SetOverride(std::optional<TimePoint> now);
    static void Advance(std::chrono::seconds by);

private:
    static inline std::optional<TimePoint> _override;
};

} // namespace engine
