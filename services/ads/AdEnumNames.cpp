// Display names of the advertisement enumerations, as the log lines print them.
#include "services/ads/AdControllerMode.h"
#include "services/ads/AdStatus.h"
#include "services/ads/SupportedAdTypes.h"

namespace varnok {

// There is no default label, so a compiler that checks enum switches can point out a newly added
// type without a case here.
std::string ToString(SupportedAdTypes type) {
    switch (type) {
    case SupportedAdTypes::Banner: return "Banner";
    case SupportedAdTypes::Interstitial: return "Interstitial";
    case SupportedAdTypes::Rewarded: return "Rewarded";
    }
    // Reached only by a value that has no enumerator, which prints as its number: a zero cast to
    // this type gives "0".
    return std::to_string(static_cast<int>(type));
}

std::string ToString(AdControllerMode mode) {
    switch (mode) {
    case AdControllerMode::NotInitialized: return "NotInitialized";
    case AdControllerMode::AdsFullOpen: return "AdsFullOpen";
    case AdControllerMode::NoAdsIsPurchased: return "NoAdsIsPurchased";
    case AdControllerMode::OnlyRewarded: return "OnlyRewarded";
    }
    return std::to_string(static_cast<int>(mode));
}

// Compares the name with ToString of each listed mode, so both directions share one set of
// spellings. The match is exact: "OnlyRewarded" is found on the fourth pass, while "onlyrewarded"
// or "3" gives nullopt. A new mode has to join this list too, or its name is not found.
std::optional<AdControllerMode> AdControllerModeFromName(const std::string& name) {
    for (AdControllerMode m : {AdControllerMode::NotInitialized, AdControllerMode::AdsFullOpen,
                               AdControllerMode::NoAdsIsPurchased, AdControllerMode::OnlyRewarded}) {
        if (ToString(m) == name) return m;
    }
    return std::nullopt;
}

std::string ToString(AdStatus status) {
    switch (status) {
    case AdStatus::NotInitialized: return "NotInitialized";
    case AdStatus::Idle: return "Idle";
    case AdStatus::Requested: return "Requested";
    case AdStatus::Ready: return "Ready";
    }
    return std::to_string(static_cast<int>(status));
}

} // namespace varnok
