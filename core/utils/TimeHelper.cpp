#include "core/utils/TimeHelper.h"

#include "engine/Clock.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

namespace varnok {

using namespace std::chrono;

TimeHelper::TimePoint TimeHelper::GetUtc00At(TimePoint time, minutes offset) {
    // The calendar date as seen in the offset, then midnight of that date with offset zero.
    auto local = time + offset;
    auto day = floor<days>(local);
    return TimePoint(duration_cast<system_clock::duration>(day.time_since_epoch()));
}

TimeHelper::TimePoint TimeHelper::TodayUtc00() { return GetUtc00At(engine::Clock::UtcNow()); }

TimeHelper::TimePoint TimeHelper::TomorrowUtc00() { return GetUtc00At(engine::Clock::UtcNow() + days(1)); }

year_month_day TimeHelper::LocalDateAt(TimePoint time) {
    const std::time_t t = system_clock::to_time_t(time);
    std::tm local{};
    if (!localtime_r(&t, &local)) return year_month_day(floor<days>(time));
    return year_month_day(year(local.tm_year + 1900), month(static_cast<unsigned>(local.tm_mon + 1)), day(static_cast<unsigned>(local.tm_mday)));
}

int64_t TimeHelper::ToUnixSeconds(TimePoint t) { return duration_cast<seconds>(t.time_since_epoch()).count(); }

TimeHelper::TimePoint TimeHelper::FromUnixSeconds(int64_t s) { return TimePoint(duration_cast<system_clock::duration>(seconds(s))); }

double TimeHelper::SecondsSince(int64_t timestamp) {
    return static_cast<double>(engine::Clock::UtcNowUnixSeconds()) - static_cast<double>(timestamp);
}

bool TimeHelper::ADayElapsedSince(int64_t timestamp) {
    return TodayUtc00() - FromUnixSeconds(timestamp) >= hours(24);
}

std::string TimeHelper::FormatHoursMinutesSeconds(seconds span) {
    // Whole hours, not the hours past a day: at a UTC midnight the next one is a full day away
    // and reads 24:00:00, not a countdown that has run out.
    const long long s = std::max<long long>(0, span.count());
    return fmt::format("{:02}:{:02}:{:02}", s / 3600, (s / 60) % 60, s % 60);
}

} // namespace varnok
