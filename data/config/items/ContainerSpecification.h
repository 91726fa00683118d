#pragma once

#include "data/config/items/ItemSpecification.h"
#include "data/inventory/ItemAndCount.h"
#include "data/resource/ResourceContainer.h"

#include <vector>

namespace varnok {

// A bundle granted as a whole: its items and its currencies.
class ContainerSpecification : public ItemSpecification {
public:
    std::vector<ItemAndCount> ItemContents;
    ResourceContainer ResourceContents;
};

} // namespace varnok
