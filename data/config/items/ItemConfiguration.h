#pragma once

#include "core/logger/TvkLogger.h"
#include "data/config/ConfigurationAsset.h"
#include "data/config/items/ContainerSpecification.h"
#include "data/config/items/ItemDropTable.h"
#include "data/config/items/ItemSpecification.h"
#include "data/config/items/ItemTierSpecification.h"
#include "data/config/items/ShopItemSpecification.h"
#include "data/config/items/TowerItemSpecification.h"
#include "data/config/items/UpgradeSpecifications.h"

#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace varnok {

class GameId;

// Every item the player can own or buy, the tiers of tower cards and the upgrade prices.
class ItemConfiguration : public ConfigurationAsset {
public:
    ItemConfiguration() : ConfigurationAsset("ItemConfiguration") {}

    std::vector<std::shared_ptr<const TowerFragmentSpecification>> _towerFragments;
    std::vector<std::shared_ptr<const TowerItemSpecification>> _towerItemSpecifications;
    std::vector<std::shared_ptr<const ContainerSpecification>> _containers;
    std::vector<std::shared_ptr<const ItemDropTable>> _dropTables;
    // Entries of any kind.
    std::vector<std::shared_ptr<const ItemSpecification>> _miscItems;
    // Entries of any purchase kind.
    std::vector<std::shared_ptr<const ShopItemSpecification>> _shopItems;
    // Lowest tier first: the entry after a tier's is its next tier.
    std::vector<std::shared_ptr<const ItemTierSpecification>> _tierSpecifications;
    UpgradeSpecifications _upgradeSpecifications;

    const std::vector<std::shared_ptr<const TowerItemSpecification>>& TowerItemSpecifications() const {
        return _towerItemSpecifications;
    }
    const UpgradeSpecifications& GetUpgradeSpecifications() const { return _upgradeSpecifications; }

    // Builds the table of every item by id: fragments, containers, drop tables, shop items,
    // tower items, then the rest. An id given twice is std::invalid_argument naming it.
    void BuildAllItemsBuffer();
    void Initialize() { BuildAllItemsBuffer(); }

    // The item as a T; std::out_of_range for an unknown id, std::bad_cast for another kind.
    template <class T>
    const T& GetSpecificationOfItem(const ItemId& itemId) const {
        const ItemSpecification& item = GetSpecificationOfItem(itemId);
        if (const T* typed = dynamic_cast<const T*>(&item)) return *typed;
        throw std::bad_cast();
    }
    template <class T>
    bool IsTypeOf(const ItemId& itemId) const {
        const ItemSpecification* item = FindItem(itemId);
        return item && dynamic_cast<const T*>(item) != nullptr;
    }
    template <class T>
    bool TryGetItemSpecification(const ItemId& itemId, const T*& specification) const {
        const ItemSpecification* item = FindItem(itemId);
        specification = item ? dynamic_cast<const T*>(item) : nullptr;
        return specification != nullptr;
    }
    // The first shop item with the id as a T; a shop item of another kind is logged and
    // std::bad_cast.
    template <class T>
    const T& GetShopItemSpecification(const ItemId& itemId) const {
        const ShopItemSpecification& item = GetShopItemSpecification(itemId);
        if (const T* typed = dynamic_cast<const T*>(&item)) return *typed;
        TvkLogger::LogError("The shop item " + itemId.ToString() + " is not of the kind asked for.");
        throw std::bad_cast();
    }

    const ItemSpecification& GetSpecificationOfItem(const ItemId& itemId) const;
    const ItemSpecification* FindItem(const ItemId& itemId) const;
    bool IsStackable(const ItemId& itemId) const { return GetSpecificationOfItem(itemId).IsStackable; }
    const std::string& GetIconOf(const ItemId& itemId) const { return GetSpecificationOfItem(itemId).Icon; }

    const ShopItemSpecification& GetShopItemSpecification(const ItemId& itemId) const;
    const ContainerSpecification& GetContainerSpecification(const ItemId& itemId) const;
    const ItemDropTable& GetDropTableSpecification(const ItemId& itemId) const;
    const ItemId& GetItemIdOfIapProductWithProductId(const GameId& productId) const;

    const ItemTierSpecification& GetSpecificationOfTier(ItemTier tier) const;
    // The tier record of a tower item.
    const ItemTierSpecification& GetSpecificationOfTier(const ItemId& itemId) const;
    bool TryGetNextTier(ItemTier tier, ItemTier& next) const;
    // The same tower one tier up; std::invalid_argument "Getting {0}'s next tier failed!".
    const TowerItemSpecification& GetTowerItemsNextTierUnsafe(const ItemId& itemId) const;
    // The price of going from `level` to the next: (fragments, currency).
    std::pair<int, Resource> GetUpgradeCostOfLevel(int level) const;

    size_t AllItemsCount() const { return _allItems.size(); }

private:
    std::unordered_map<ItemId, std::shared_ptr<const ItemSpecification>, ItemId::ValueEqualityComparer, ItemId::ValueEqualityComparer>
        _allItems;
};

} // namespace varnok
