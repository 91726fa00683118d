#pragma once

#include "data/ids/ItemId.h"

#include <cstdint>

namespace varnok {

// An owned entry as most of the game sees it: it may look, not change.
class IReadOnlyInventoryItem {
public:
    virtual ~IReadOnlyInventoryItem() = default;
    virtual const varnok::ItemId& ItemId() const = 0;
    virtual uint64_t InstanceId() const = 0;
    virtual int Level() const = 0;
    virtual int Amount() const = 0;
};

} // namespace varnok
