/*
 * Indexes the items of all six groups in one table by id, and answers questions about shop
 * products, tiers and upgrade costs. BuildAllItemsBuffer has to run after the groups are filled,
 * because FindItem and the lookups built on it see only that table. The shop, container and drop
 * table lookups scan their own group instead. The order of _tierSpecifications decides which tier
 * follows which.
 */
#include "data/config/items/ItemConfiguration.h"

#include "data/ids/TvkInAppPurchaseProductId.h"

#include <fmt/format.h>

namespace varnok {

namespace {
// A template is needed because each group holds pointers to its own type; they are stored as
// pointers to the common base and share ownership of the item. Ids must be unique across all
// groups, not just within one: a container and a shop item with the same id make the build throw.
template <class Spec>
void AddAll(const std::vector<std::shared_ptr<const Spec>>& group,
            std::unordered_map<ItemId, std::shared_ptr<const ItemSpecification>, ItemId::ValueEqualityComparer,
                               ItemId::ValueEqualityComparer>& table) {
    for (const auto& item : group) {
        // emplace leaves an existing entry alone and reports false, which is how a duplicate is
        // noticed.
        if (!table.emplace(item->Id, item).second) {
            throw std::invalid_argument("An item with the same key has already been added. Key: " + item->Id.ToString());
        }
    }
}
} // namespace

void ItemConfiguration::BuildAllItemsBuffer() {
    // Without clearing, a second build would meet its own earlier entries and throw on the first
    // item.
    _allItems.clear();
    // The number is only a size hint that saves rehashing; the table still grows beyond it.
    _allItems.reserve(128);
    AddAll(_towerFragments, _allItems);
    AddAll(_containers, _allItems);
    AddAll(_dropTables, _allItems);
    AddAll(_shopItems, _allItems);
    AddAll(_towerItemSpecifications, _allItems);
    AddAll(_miscItems, _allItems);
}

const ItemSpecification* ItemConfiguration::FindItem(const ItemId& itemId) const {
    auto it = _allItems.find(itemId);
    return it == _allItems.end() ? nullptr : it->second.get();
}

// A miss here throws std::out_of_range, while the group lookups below throw std::invalid_argument.
// Code that handles both can catch std::logic_error.
const ItemSpecification& ItemConfiguration::GetSpecificationOfItem(const ItemId& itemId) const {
    if (const ItemSpecification* item = FindItem(itemId)) return *item;
    throw std::out_of_range("The given key '" + itemId.ToString() + "' was not present in the dictionary.");
}

const ShopItemSpecification& ItemConfiguration::GetShopItemSpecification(const ItemId& itemId) const {
    for (const auto& item : _shopItems) {
        if (item->Id == itemId) return *item;
    }
    throw std::invalid_argument("No entry for ItemId [" + itemId.ToString() + "] in [_shopItems]");
}

const ContainerSpecification& ItemConfiguration::GetContainerSpecification(const ItemId& itemId) const {
    for (const auto& item : _containers) {
        if (item->Id == itemId) return *item;
    }
    throw std::invalid_argument("No entry for ItemId [" + itemId.ToString() + "] in [_containers]");
}

const ItemDropTable& ItemConfiguration::GetDropTableSpecification(const ItemId& itemId) const {
    for (const auto& item : _dropTables) {
        if (item->Id == itemId) return *item;
    }
    throw std::invalid_argument("No entry for ItemId [" + itemId.ToString() + "] in [_dropTables]");
}

const ItemId& ItemConfiguration::GetItemIdOfIapProductWithProductId(const GameId& productId) const {
    for (const auto& item : _shopItems) {
        // The cast gives null for shop items of another type, and these are skipped, as are items
        // that have no ProductId.
        const auto* iap = dynamic_cast<const PurchasableWithIAPItem*>(item.get());
        if (iap && iap->ProductId && iap->ProductId->EqualsObject(&productId)) return iap->Id;
    }
    throw std::invalid_argument(fmt::format("No entry for IapProductId [{0}] in [{1}]", productId.ToString(), "_shopItems"));
}

const ItemTierSpecification& ItemConfiguration::GetSpecificationOfTier(ItemTier tier) const {
    for (const auto& record : _tierSpecifications) {
        if (record->Tier == tier) return *record;
    }
    throw std::invalid_argument("No entry for Tier [" + ToString(tier) + "] in [_tierSpecifications]");
}

// Goes from the item to its tier and then to that tier's record, so it throws when either step
// finds nothing.
const ItemTierSpecification& ItemConfiguration::GetSpecificationOfTier(const ItemId& itemId) const {
    return GetSpecificationOfTier(GetSpecificationOfItem<TowerItemSpecification>(itemId).Tier);
}

// The next tier is the following entry in _tierSpecifications, whatever the enum values are. If
// the list holds A, B and C, then A gives B and true, while C gives None and false. A tier that is
// not listed throws.
bool ItemConfiguration::TryGetNextTier(ItemTier tier, ItemTier& next) const {
    for (size_t i = 0; i < _tierSpecifications.size(); ++i) {
        if (_tierSpecifications[i]->Tier != tier) continue;
        if (i + 1 < _tierSpecifications.size()) {
            next = _tierSpecifications[i + 1]->Tier;
            return true;
        }
        next = ItemTier::None;
        return false;
    }
    throw std::invalid_argument("No entry for Tier [" + ToString(tier) + "] in [_tierSpecifications]");
}

// Needs both a following tier and an item of the same tower in that tier. If either is missing the
// same exception is thrown, so an item already at the last tier throws as well.
const TowerItemSpecification& ItemConfiguration::GetTowerItemsNextTierUnsafe(const ItemId& itemId) const {
    const TowerItemSpecification& item = GetSpecificationOfItem<TowerItemSpecification>(itemId);
    ItemTier next = ItemTier::None;
    if (TryGetNextTier(item.Tier, next)) {
        for (const auto& candidate : _towerItemSpecifications) {
            if (candidate->RelatedTower == item.RelatedTower && candidate->Tier == next) return *candidate;
        }
    }
    throw std::invalid_argument(fmt::format("Getting {0}'s next tier failed!", item.RelatedTower.ToString()));
}

// The level must match a record exactly: with records for 1, 2 and 3, asking for 4 throws. The
// pair holds the fragment amount first and the cost second.
std::pair<int, Resource> ItemConfiguration::GetUpgradeCostOfLevel(int level) const {
    for (const auto& record : _upgradeSpecifications.LevelSpecifications) {
        if (record.Level == level) return {record.RequiredFragmentAmount, record.UpgradeCost};
    }
    throw std::invalid_argument("No entry for Level [" + std::to_string(level) + "] in [LevelSpecifications]");
}

} // namespace varnok
