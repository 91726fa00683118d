#pragma once

#include "data/config/buildings/PlaceableBuildingType.h"
#include "data/ids/BuildingId.h"

#include <string>
#include <vector>

namespace varnok {

// A template to use instead of the usual one in one world.
struct BuildingOverrideSpecification {
    std::string WorldName;
    std::string Template;
};

// Something the player can build: a tower or a path piece, and the template it is made from.
struct PlaceableBuildingSpecification {
    varnok::BuildingId BuildingId;
    varnok::PlaceableBuildingType PlaceableBuildingType = varnok::PlaceableBuildingType::None;
    std::string Template;
    std::vector<BuildingOverrideSpecification> Overrides;
};

} // namespace varnok
