#pragma once

#include <string>

namespace varnok {

enum class TvkAnalyticsProgressionEventType { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

// "Undefined", "Start", "Complete" or "Fail"; another value gives its number.
inline std::string ToString(TvkAnalyticsProgressionEventType type) {
    switch (type) {
    case TvkAnalyticsProgressionEventType::Undefined: return "Undefined";
    case TvkAnalyticsProgressionEventType::Start: return "Start";
    case TvkAnalyticsProgressionEventType::Complete: return "Complete";
    case TvkAnalyticsProgressionEventType::Fail: return "Fail";
    }
    return std::to_string(static_cast<int>(type));
}

} // namespace varnok
