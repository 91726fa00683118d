#pragma once

#include "data/inventory/IItemCatalogue.h"
#include "data/inventory/InventoryItem.h"
#include "data/inventory/ItemAndCount.h"
#include "data/resource/ResourceContainer.h"
#include "engine/Event.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace varnok {

class JsonReader;

// The player's collection: the wallet and the owned items, each with an instance id that is
// never given out twice. Every change raises Updated once, so the save can follow it.
class PlayerInventory {
public:
    PlayerInventory();
    PlayerInventory(ResourceContainer currencies, std::vector<InventoryItem> items, uint64_t currentInstanceId);
    // A copy holds the same wallet and items; it has no subscribers and is not yet initialised.
    PlayerInventory(const PlayerInventory& other);
    PlayerInventory& operator=(const PlayerInventory&) = delete;

    // Ties the wallet to Updated. Throws std::logic_error when there is no wallet.
    void Initialize();
    // The item configuration that says which items stack and what kind they are.
    void SetItemCatalogue(std::shared_ptr<const IItemCatalogue> catalogue) { _catalogue = std::move(catalogue); }

    bool HasCurrencies() const { return _currencies.has_value(); }
    // The wallet; std::logic_error when there is none.
    ResourceContainer& Currencies();
    const ResourceContainer& Currencies() const;

    // A stackable item joins the first entry of the same item (its level stays); anything else
    // becomes a new entry. Returns the entry's instance id. An item the configuration does not
    // know is std::out_of_range, and nothing changes.
    uint64_t AddItem(const ItemId& itemId, int amount, int level);
    // Every item entry at level 1, in order, then the currencies. The item ids are checked
    // before anything is granted.
    std::vector<uint64_t> AddItem(const std::vector<ItemAndCount>& itemContents, const ResourceContainer& resourceContents);
    // A container record of the item configuration (its ItemContents and ResourceContents).
    template <class Container>
        requires requires(const Container& c) {
            c.ItemContents;
            c.ResourceContents;
        }
    std::vector<uint64_t> AddItem(const Container& container) {
        return AddItem(container.ItemContents, container.ResourceContents);
    }

    // The entry with that instance id; std::invalid_argument when there is none.
    InventoryItem& GetItemUnsafe(uint64_t instanceId);
    const IReadOnlyInventoryItem& GetItem(uint64_t instanceId) const;
    const ItemId& GetItemIdOf(uint64_t instanceId) const;
    void SetItemLevelUnsafe(uint64_t instanceId, int newLevel);

    // The copies owned over all entries of the item.
    int GetItemAmount(const ItemId& itemId) const;
    std::vector<const IReadOnlyInventoryItem*> GetOwnedTowerItems() const;
    std::vector<const IReadOnlyInventoryItem*> GetOwnedTowerFragments() const;
    // Every entry in acquisition order. The pointers stay valid until their entry is removed.
    std::vector<const IReadOnlyInventoryItem*> Items() const;

    // The first entry of the item loses the amount and goes when nothing is left of it.
    // std::invalid_argument, with nothing changed, when the inventory holds no such item.
    void RemoveItemUnsafe(const ItemId& itemId, int removeAmount);
    void RemoveItemUnsafe(uint64_t instanceId);

    uint64_t CurrentInstanceId() const { return _currentInstanceId; }

    // Mends what only a damaged save can hold, keeping whatever can be kept, and notes each
    // mend in `mends`: a negative currency becomes 0; an entry of an item the configuration
    // does not know, or of no copies at all, is left out; a card whose instance id an earlier
    // card already has gets a new one. Meant for a record just read, before the save listens.
    void MendDamage(std::vector<std::string>& mends);

    // Same wallet, items and next instance id; subscribers and configuration do not count.
    friend bool operator==(const PlayerInventory& a, const PlayerInventory& b);

    engine::Event<> Updated;

private:
    friend void to_json(nlohmann::ordered_json& j, const PlayerInventory& inventory);
    friend void ReadFrom(const JsonReader& reader, PlayerInventory& inventory);

    std::vector<std::unique_ptr<InventoryItem>>::iterator FindInstance(uint64_t instanceId);
    std::vector<std::unique_ptr<InventoryItem>>::const_iterator FindInstance(uint64_t instanceId) const;
    std::vector<const IReadOnlyInventoryItem*> ItemsWhere(bool (IItemCatalogue::*test)(const ItemId&) const) const;
    bool IsStackable(const ItemId& itemId) const;
    uint64_t NextInstanceId();

    std::optional<ResourceContainer> _currencies;
    std::vector<std::unique_ptr<InventoryItem>> _items;
    uint64_t _currentInstanceId = 0;
    std::shared_ptr<const IItemCatalogue> _catalogue;
    engine::ScopedConnection _currenciesConnection;
};

// "_currencies" (null without a wallet), "_items", "_currentInstanceId" and the wallet again
// as "currencies", which reading ignores.
void to_json(nlohmann::ordered_json& j, const PlayerInventory& inventory);
void ReadFrom(const JsonReader& reader, PlayerInventory& inventory);

} // namespace varnok
