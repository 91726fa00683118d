#pragma once

#include "data/inventory/IReadOnlyInventoryItem.h"

#include <vector>

namespace varnok {

// The two orders of owned tower cards. Both are stable (cards equal in every key keep their
// inventory order) and compare item ids by their text, byte by byte, so the order is the same
// on every device.
class ItemListHelper {
public:
    using ItemList = std::vector<const IReadOnlyInventoryItem*>;

    // Level, then tier, then item id, each descending.
    static void SortByLevel(ItemList& items);
    // Tier, then item id, then level, each descending.
    static void SortByRarity(ItemList& items);
};

} // namespace varnok
