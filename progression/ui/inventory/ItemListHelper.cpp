/*
 * Sorts item lists by keys worked out once per item, so the comparisons need no configuration
 * lookups. The configuration must be loaded before either sort runs.
 */
#include "progression/ui/inventory/ItemListHelper.h"

#include "data/config/GameConfiguration.h"

#include <algorithm>
#include <tuple>

namespace varnok {

namespace {

struct Keys {
    int level;
    ItemTier tier;
    std::string id;
};

Keys KeysOf(const IReadOnlyInventoryItem& item) {
    return {item.Level(), GameConfiguration::Instance()->ItemConfiguration().GetSpecificationOfItem<TowerItemSpecification>(item.ItemId()).Tier,
            item.ItemId().ToString()};
}

template <class Order>
void SortBy(ItemListHelper::ItemList& items, Order descendingKeys) {
    std::vector<std::pair<Keys, const IReadOnlyInventoryItem*>> keyed;
    keyed.reserve(items.size());
    for (const IReadOnlyInventoryItem* item : items) keyed.emplace_back(KeysOf(*item), item);
    // The operands are swapped to get descending order while the comparison stays strict, so equal
    // items keep their order. Levels 3, 5, 5 become 5, 5, 3.
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) { return descendingKeys(b.first) < descendingKeys(a.first); });
    ItemListHelper::ItemList sorted;
    sorted.reserve(items.size());
    for (const auto& [keys, item] : keyed) sorted.push_back(item);
    items = std::move(sorted);
}

} // namespace

void ItemListHelper::SortByLevel(ItemList& items) {
    // The tie holds references into the keys, which live in the keyed vector throughout the sort.
    SortBy(items, [](const Keys& k) { return std::tie(k.level, k.tier, k.id); });
}

void ItemListHelper::SortByRarity(ItemList& items) {
    SortBy(items, [](const Keys& k) { return std::tie(k.tier, k.id, k.level); });
}

} // namespace varnok
