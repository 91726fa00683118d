#pragma once

#include <optional>
#include <string>

namespace varnok {

enum class AdControllerMode { NotInitialized = 0, AdsFullOpen = 1, NoAdsIsPurchased = 2, OnlyRewarded = 3 };

// The mediation services the advertisement controller can be set to use.
enum class SupportedSDKs { MediationSdk = 0 };

std::string ToString(AdControllerMode mode);
std::optional<AdControllerMode> AdControllerModeFromName(const std::string& name);

} // namespace varnok
