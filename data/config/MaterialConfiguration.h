#pragma once

#include "data/config/ConfigurationAsset.h"

#include <string>

namespace varnok {

// The two placement materials (green and red squares); the placement indicators bring their own.
class MaterialConfiguration : public ConfigurationAsset {
public:
    MaterialConfiguration() : ConfigurationAsset("MaterialConfiguration") {}

    std::string BuildingAllowedMaterial;
    std::string BuildingNotAllowedMaterial;
};

} // namespace varnok
