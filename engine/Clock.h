#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

// Wall-clock time in UTC, as the game reads it for its days, stamps and waits. Normal play reads
// the real clock. A run at a fixed frame time reads a played clock instead: it starts at a given
// moment (the launch) and moves on with the frames only, so a scripted run meets its energy
// points, day changes and waits after the same frames however long the machine takes to draw
// them. Tests can pin it.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint UtcNow();
    static int64_t UtcNowUnixSeconds();

    // From now on the clock shows `start` plus the unscaled frame time played since this call.
    static void FollowFrames(TimePoint start);
    // Back to the real clock.
    static void FollowRealTime();

    // Pins the clock (tests); nullopt returns to the real clock or the played one.
    static void SetOverride(std::optional<TimePoint> now);
    static void Advance(std::chrono::seconds by);

private:
    struct Played {
        TimePoint start;
        double framesAtStart; // unscaled frame time when the played clock started
    };
    static inline std::optional<TimePoint> _override;
    static inline std::optional<Played> _played;
};

} // namespace engine
