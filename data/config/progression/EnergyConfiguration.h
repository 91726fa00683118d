#pragma once

#include "data/config/ConfigurationAsset.h"

namespace varnok {

// Energy regenerates one point per interval up to the maximum.
class EnergyConfiguration : public ConfigurationAsset {
public:
    EnergyConfiguration() : ConfigurationAsset("EnergyConfiguration") {}

    int MaxEnergyAmount = 0;
    int EnergyRegenIntervalInMinutes = 0;
};

} // namespace varnok
