#pragma once

#include "data/config/items/ItemTier.h"
#include "data/ids/BuildingId.h"

namespace varnok {

// The tier and level of a tower kind allowed in the running battle.
struct RuntimeTowerData {
    varnok::BuildingId BuildingId;
    ItemTier Tier = ItemTier::None;
    int Level = 0;
};

} // namespace varnok
