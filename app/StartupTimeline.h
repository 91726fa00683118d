#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace varnok {

// Where the time to the first frame goes: the launch is cut into stages, each timed from the
// end of the one before, and told in one line of the log.
class StartupTimeline {
public:
    using Clock = std::chrono::steady_clock;
    explicit StartupTimeline(Clock::time_point launched) : _launched(launched), _last(launched) {}

    // When this process was started, on the steady clock (now, when that cannot be read). The
    // system gives it in ticks of a hundredth of a second, rounded down: a time measured from
    // it is at most a tick too long, never too short.
    static Clock::time_point ProcessStart();

    // Ends the stage of this name now.
    void Mark(const char* stage);
    long long MillisecondsSinceLaunch() const;
    long long MillisecondsAfterLaunch(Clock::time_point moment) const;
    // "window 41 ms, data 12 ms, ..." in launch order.
    std::string Stages() const;

private:
    Clock::time_point _launched, _last;
    std::vector<std::pair<const char*, double>> _stages;
};

} // namespace varnok
