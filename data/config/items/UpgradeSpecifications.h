#pragma once

#include "data/resource/Resource.h"

#include <vector>

namespace varnok {

// The price of going from Level to Level + 1, for every tower alike.
struct LevelSpecification {
    int Level = 0;
    int RequiredFragmentAmount = 0;
    Resource UpgradeCost;
};

struct UpgradeSpecifications {
    std::vector<LevelSpecification> LevelSpecifications;
};

} // namespace varnok
