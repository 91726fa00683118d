/*
 * Holds one integer setting, 0 until assigned, in an asset named "SdkConfiguration".
 */
#pragma once

#include "data/config/ConfigurationAsset.h"

namespace varnok {

class SdkConfiguration : public ConfigurationAsset {
public:
    SdkConfiguration() : ConfigurationAsset("SdkConfiguration") {}

    int FirstRateUsLevel = 0;
};

} // namespace varnok
