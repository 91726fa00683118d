/*
 * Holds one owned entry as plain data behind a read-only interface, with setters only for level
 * and amount, and declares its JSON form. The setters neither check nor announce anything, so
 * raising Updated is left to the inventory.
 */
#pragma once

#include "data/inventory/IReadOnlyInventoryItem.h"

#include <nlohmann/json.hpp>

namespace varnok {

class JsonReader;

// One owned entry: a tower card of a level, or a stack of fragments, keys, chests...
class InventoryItem : public IReadOnlyInventoryItem {
public:
    InventoryItem() = default;
    InventoryItem(varnok::ItemId itemId, uint64_t instanceId, int level, int amount)
        : _itemId(std::move(itemId)), _instanceId(instanceId), _level(level), _amount(amount) {}

    const varnok::ItemId& ItemId() const override { return _itemId; }
    uint64_t InstanceId() const override { return _instanceId; }
    int Level() const override { return _level; }
    int Amount() const override { return _amount; }

    // Only the inventory changes these.
    void SetAmount(int amount) { _amount = amount; }
    void SetLevel(int level) { _level = level; }

    friend bool operator==(const InventoryItem& a, const InventoryItem& b) {
        return a._itemId == b._itemId && a._instanceId == b._instanceId && a._level == b._level && a._amount == b._amount;
    }

private:
    // Reading fills the fields directly, since the item id and the instance id have no setter.
    friend void ReadFrom(const JsonReader& reader, InventoryItem& item);
    varnok::ItemId _itemId;
    uint64_t _instanceId = 0;
    int _level = 0;
    // An entry read without an amount keeps this 0, and PlayerInventory::MendDamage then leaves it
    // out.
    int _amount = 0;
};

void to_json(nlohmann::ordered_json& j, const InventoryItem& item);
void ReadFrom(const JsonReader& reader, InventoryItem& item);

} // namespace varnok
