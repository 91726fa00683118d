/*
 * Measures how long start-up takes, from the launch of the process itself rather than from the
 * first line of main. ProcessStart works out the launch moment, which the constructor takes as the
 * start of the first stage. Each Mark then closes a stage and opens the next, so calls must come
 * in launch order, and Stages joins the results into text.
 */
#include "app/StartupTimeline.h"

#include <cmath>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace varnok {

StartupTimeline::Clock::time_point StartupTimeline::ProcessStart() {
    const Clock::time_point now = Clock::now();
    // The 22nd field of the process's status line: its start in ticks since boot. The 2nd, the
    // program's name in brackets, may hold spaces, so the fields are counted after it.
    std::ifstream stat("/proc/self/stat");
    const std::string line((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The last bracket is searched for, since the name itself may contain one.
    const size_t name = line.rfind(')');
    if (name == std::string::npos) return now;
    std::istringstream fields(line.substr(name + 1));
    std::string field;
    // The first field after the bracket is the 3rd. Reading 3 to 21 discards 19 fields and leaves
    // the 22nd next.
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    unsigned long long ticks = 0;
    const long perSecond = sysconf(_SC_CLK_TCK);
    timespec boot{};
    if (!(fields >> ticks) || perSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return now;
    const double sinceBoot = static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) * 1e-9;
    // With 100 ticks a second, a start at tick 250000 is 2500 s after boot; at 2500.4 s the
    // process has run for 0.4 s.
    const double running = sinceBoot - static_cast<double>(ticks) / static_cast<double>(perSecond);
    if (running <= 0.0) return now;
    return now - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(running));
}

void StartupTimeline::Mark(const char* stage) {
    const Clock::time_point now = Clock::now();
    // Only the pointer to the name is stored, so it must outlive the timeline; a string literal
    // does.
    _stages.emplace_back(stage, std::chrono::duration<double, std::milli>(now - _last).count());
    _last = now;
}

long long StartupTimeline::MillisecondsSinceLaunch() const { return MillisecondsAfterLaunch(Clock::now()); }

long long StartupTimeline::MillisecondsAfterLaunch(Clock::time_point moment) const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(moment - _launched).count();
}

std::string StartupTimeline::Stages() const {
    std::string out;
    for (const auto& [name, ms] : _stages) {
        if (!out.empty()) out += ", ";
        out += name;
        out += ' ';
        out += std::to_string(std::lround(ms));
        out += " ms";
    }
    return out;
}

} // namespace varnok
