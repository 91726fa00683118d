#pragma once

#include "core/utils/WeightedRandomBag.h"
#include "data/config/items/ItemSpecification.h"
#include "data/inventory/ItemAndCount.h"
#include "data/resource/Resource.h"

namespace varnok {

// A random reward: one item and one currency amount, each drawn by weight.
class ItemDropTable : public ItemSpecification {
public:
    WeightedRandomBag<ItemAndCount> ItemChances;
    WeightedRandomBag<Resource> ResourceChances;
};

} // namespace varnok
