/*
 * Converts attribution events to their names and back, with ToString as the single source of the
 * names: parsing compares the text with the name of each entry in kAll.
 */
#include "services/attribution/CustomAttributionEvents.h"

namespace varnok {

namespace {
// A new event must be added here as well as to the switch, or its name cannot be parsed back.
constexpr CustomAttributionEvents kAll[] = {CustomAttributionEvents::FirstDayRetention,
                                            CustomAttributionEvents::BannerAdRevenueEarned,
                                            CustomAttributionEvents::InterstitialAdRevenueEarned,
                                            CustomAttributionEvents::RewardedAdRevenueEarned};
}

std::string ToString(CustomAttributionEvents e) {
    switch (e) {
    case CustomAttributionEvents::FirstDayRetention: return "FirstDayRetention";
    case CustomAttributionEvents::BannerAdRevenueEarned: return "BannerAdRevenueEarned";
    case CustomAttributionEvents::InterstitialAdRevenueEarned: return "InterstitialAdRevenueEarned";
    case CustomAttributionEvents::RewardedAdRevenueEarned: return "RewardedAdRevenueEarned";
    }
    // Reached by a value outside the enum: 7 becomes "7", which the parser does not turn back.
    return std::to_string(static_cast<int>(e));
}

std::optional<CustomAttributionEvents> ParseCustomAttributionEvent(const std::string& name) {
    for (auto e : kAll) {
        if (ToString(e) == name) return e;
    }
    return std::nullopt;
}

} // namespace varnok
