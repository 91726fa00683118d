#pragma once

#include <optional>
#include <string>

namespace varnok {

enum class CustomAttributionEvents {
    FirstDayRetention = 0,
    BannerAdRevenueEarned = 1,
    InterstitialAdRevenueEarned = 2,
    RewardedAdRevenueEarned = 3,
};

std::string ToString(CustomAttributionEvents e);
// The event of a name as ToString writes it; nullopt for another text.
std::optional<CustomAttributionEvents> ParseCustomAttributionEvent(const std::string& name);

} // namespace varnok
