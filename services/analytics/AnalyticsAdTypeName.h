#pragma once

#include "services/ads/SupportedAdTypes.h"

#include <string>

namespace varnok {

// The ad type's name as the analytics and attribution services receive it.
inline std::string AnalyticsAdTypeName(SupportedAdTypes type) {
    switch (type) {
    case SupportedAdTypes::Banner: return "Banner";
    case SupportedAdTypes::Interstitial: return "Interstitial";
    case SupportedAdTypes::Rewarded: return "Rewarded";
    }
    return std::to_string(static_cast<int>(type));
}

} // namespace varnok
