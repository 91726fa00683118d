#include "app/StartupTimeline.h"

#include <cmath>

namespace varnok {

void StartupTimeline::Mark(const char* stage) {
    const Clock::time_point now = Clock::now();
    _stages.emplace_back(stage, std::chrono::duration<double, std::milli>(now - _last).count());
    _last = now;
}

long long StartupTimeline::MillisecondsSinceLaunch() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - _launched).count();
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
