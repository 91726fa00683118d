#pragma once

#include "data/ids/BuildingId.h"

namespace varnok {

// A tower's tier and level. Kept in no saved record.
struct PersistentTowerData {
    BuildingId TowerId;
    int CurrentTier = 0;
    int Level = 1;

    PersistentTowerData() = default;
    PersistentTowerData(BuildingId towerId, int currentTier) : TowerId(std::move(towerId)), CurrentTier(currentTier) {}
};

} // namespace varnok
