#pragma once

#include "data/config/ConfigurationAsset.h"
#include "data/resource/ResourceContainer.h"

namespace varnok {

// What the player earns per hour away, and how long before the reward is offered.
class IdleRewardConfiguration : public ConfigurationAsset {
public:
    IdleRewardConfiguration() : ConfigurationAsset("IdleRewardConfiguration") {}

    ResourceContainer CurrencyRewardsPerHour;
    float MinimumElapsedMinutesRequiredToShowPopup = 0.0f;
};

} // namespace varnok
