/*
 * Answers the shop's questions by linear search over the configured lists, the first match
 * winning. Groups and tile templates are required, so their lookups throw when nothing fits.
 * Discounts and content overrides are optional: those lookups return false and clear the output.
 */
#include "data/config/shop/ShopConfiguration.h"

#include <fmt/format.h>

#include <stdexcept>

namespace varnok {

const ShopGroupSpecification& ShopConfiguration::GetSpecificationOfGroup(ShopGroupId shopGroupId) const {
    for (const auto& group : _shopGroupSpecifications) {
        if (group.ShopGroupId == shopGroupId) return group;
    }
    throw std::invalid_argument(
        fmt::format("There is no entry for ShopGroupName {0} in {1}", ToString(shopGroupId), "_shopGroupSpecifications"));
}

const std::string& ShopConfiguration::GetShopItemTemplateOf(const ItemId& itemId) const {
    for (const auto& element : _shopItemElements) {
        if (element.ItemId == itemId) return element.Template;
    }
    throw std::invalid_argument("There is no entry for ItemId " + itemId.ToString() + " in _shopItemElements");
}

bool ShopConfiguration::TryGetShopDiscountOf(const ItemId& itemId, ShopDiscountSpecification& discount) const {
    for (const auto& entry : _shopDiscounts) {
        if (entry.ItemId == itemId) {
            // The caller gets a copy, so changing it leaves the configured discount as it was.
            discount = entry;
            return true;
        }
    }
    discount = ShopDiscountSpecification();
    return false;
}

bool ShopConfiguration::TryGetItemContentOverride(const ItemId& targetItem, int currentBuyCount,
                                                  const std::vector<ItemAndCount>*& itemsToGrant) const {
    for (const auto& entry : _shopItemContentOverrides) {
        // The count must match exactly: an entry with TargetBuyCount 3 applies at 3, but not at 2
        // or 4.
        if (entry.TargetItem == targetItem && entry.TargetBuyCount == currentBuyCount) {
            // Points at the list inside the configuration, which keeps ownership; no items are
            // copied.
            itemsToGrant = &entry.ItemsToGrant;
            return true;
        }
    }
    itemsToGrant = nullptr;
    return false;
}

} // namespace varnok
