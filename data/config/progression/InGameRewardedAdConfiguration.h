#pragma once

#include "data/config/ConfigurationAsset.h"

namespace varnok {

// What a rewarded advertisement can buy inside one battle.
class InGameRewardedAdConfiguration : public ConfigurationAsset {
public:
    InGameRewardedAdConfiguration() : ConfigurationAsset("InGameRewardedAdConfiguration") {}

    int ReviveChanceCount = 0;
    int UpgradeTowerChanceCount = 0;
    // The share of a level's waves between two tower upgrade offers.
    float UpgradeTowerOfferInterval = 0.0f;
};

} // namespace varnok
