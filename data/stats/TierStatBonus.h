#pragma once

#include "data/config/items/ItemTier.h"
#include "data/stats/Stat.h"

#include <vector>

namespace varnok {

// What a tower gains from reaching a tier.
struct TierStatBonus {
    ItemTier Tier = ItemTier::None;
    std::vector<Stat> Bonus;
};

} // namespace varnok
