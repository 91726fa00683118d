/*
 * Gathers the shop's groups, tile templates, discounts, content overrides and daily deal settings
 * in one asset. The lists are joined by item id, so an item shown in a group can have its
 * template, discount and override in three other lists.
 */
#pragma once

#include "data/config/ConfigurationAsset.h"
#include "data/config/shop/ShopRecords.h"

#include <vector>

namespace varnok {

class ShopConfiguration : public ConfigurationAsset {
public:
    ShopConfiguration() : ConfigurationAsset("ShopConfiguration") {}

    std::vector<ShopGroupSpecification> _shopGroupSpecifications;
    std::vector<ShopItemElementReference> _shopItemElements;
    std::vector<ShopDiscountSpecification> _shopDiscounts;
    std::vector<ShopItemContentOverride> _shopItemContentOverrides;
    std::string ChapterPackContentTemplate;
    // The type is qualified because the member has the same name and hides it inside the class.
    varnok::DailyShopSpecification DailyShopSpecification;

    const std::vector<ShopGroupSpecification>& AllShopGroups() const { return _shopGroupSpecifications; }
    const ShopGroupSpecification& GetSpecificationOfGroup(ShopGroupId shopGroupId) const;
    const std::string& GetShopItemTemplateOf(const ItemId& itemId) const;
    // The first discount of the item, whatever its buy count.
    bool TryGetShopDiscountOf(const ItemId& itemId, ShopDiscountSpecification& discount) const;
    // On success the pointer leads into _shopItemContentOverrides and is valid only while that
    // list is unchanged; on failure it is null.
    bool TryGetItemContentOverride(const ItemId& targetItem, int currentBuyCount, const std::vector<ItemAndCount>*& itemsToGrant) const;
};

} // namespace varnok
