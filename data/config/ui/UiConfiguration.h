#pragma once

#include "data/config/ConfigurationAsset.h"

namespace varnok {

// The UI asset of the game; it holds nothing.
class UiConfiguration : public ConfigurationAsset {
public:
    UiConfiguration() : ConfigurationAsset("UiConfiguration") {}
};

} // namespace varnok
