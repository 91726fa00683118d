#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace varnok {

// UTC day boundaries for the daily and weekly resets. Moments are system-clock points (UTC).
class TimeHelper {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // 00:00:00 UTC of the calendar date that `time` shows in the given offset from UTC.
    static TimePoint GetUtc00At(TimePoint time, std::chrono::minutes offset = std::chrono::minutes(0));
    static TimePoint TodayUtc00();
    static TimePoint TomorrowUtc00();
    // The calendar date the device's own time zone shows at `time`.
    static std::chrono::year_month_day LocalDateAt(TimePoint time);
    static int64_t ToUnixSeconds(TimePoint t);
    static TimePoint FromUnixSeconds(int64_t seconds);
    // Seconds from a Unix-seconds stamp to now: negative for a stamp ahead of the clock, and
    // in double precision so that no stamp, however far off, overflows.
    static double SecondsSince(int64_t timestamp);
    // True when today's UTC midnight is at least a whole day after the Unix-seconds stamp.
    static bool ADayElapsedSince(int64_t timestamp);
    // "hh:mm:ss": the whole hours of the span, its minutes and seconds, two digits each;
    // a negative span shows as zero.
    static std::string FormatHoursMinutesSeconds(std::chrono::seconds span);
};

} // namespace varnok
