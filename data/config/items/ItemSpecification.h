#pragma once

#include "data/ids/ItemId.h"

#include <string>

namespace varnok {

// Base of every item record. An item's kind is the class of its record.
class ItemSpecification {
public:
    virtual ~ItemSpecification() = default;

    ItemId Id;
    std::string Icon;
    std::string ItemBackground;
    // Owned copies add up in one inventory entry.
    bool IsStackable = false;

    // The short text shown under the item's tile.
    virtual std::string InfoText() const { return _infoText; }
    void SetInfoText(std::string text) { _infoText = std::move(text); }

private:
    std::string _infoText;
};

// Tower fragments, spent on tower upgrades.
class TowerFragmentSpecification : public ItemSpecification {};

// A key that opens a crate in the shop.
class ChestKeyItem : public ItemSpecification {};

} // namespace varnok
