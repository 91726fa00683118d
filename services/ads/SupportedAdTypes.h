#pragma once

#include <string>

namespace varnok {

enum class SupportedAdTypes { Banner = 1, Interstitial = 2, Rewarded = 3 };

// The type's name as the analytics services receive it ("Banner", "Interstitial", "Rewarded").
inline std::string ToString(SupportedAdTypes type) {
    switch (type) {
    case SupportedAdTypes::Banner: return "Banner";
    case SupportedAdTypes::Interstitial: return "Interstitial";
    case SupportedAdTypes::Rewarded: return "Rewarded";
    }
    return std::to_string(static_cast<int>(type));
}

} // namespace varnok
