#pragma once

#include "data/ids/ItemId.h"

#include <stdexcept>

namespace varnok {

// What the inventory needs to know about items from the game's item configuration.
class IItemCatalogue {
public:
    virtual ~IItemCatalogue() = default;
    // Whether owned copies add up in one entry; std::out_of_range for an item it does not know.
    virtual bool IsStackable(const ItemId& itemId) const = 0;
    // False for an item it does not know.
    virtual bool IsTowerItem(const ItemId& itemId) const = 0;
    virtual bool IsTowerFragment(const ItemId& itemId) const = 0;
    // Whether the configuration holds the item at all.
    virtual bool IsKnownItem(const ItemId& itemId) const {
        try {
            IsStackable(itemId);
            return true;
        } catch (const std::out_of_range&) {
            return false;
        }
    }
};

} // namespace varnok
