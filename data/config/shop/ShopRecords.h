#pragma once

#include "core/utils/WeightedRandomBag.h"
#include "data/config/shop/ShopGroupId.h"
#include "data/inventory/ItemAndCount.h"
#include "data/resource/Resource.h"

#include <string>
#include <vector>

namespace varnok {

struct ShopItem {
    varnok::ItemId ItemId;
    bool Show = true;
};

// One group of tiles on the shop screen.
struct ShopGroupSpecification {
    varnok::ShopGroupId ShopGroupId = varnok::ShopGroupId::ChapterPacks;
    std::string DisplayName;
    bool Show = true;
    std::vector<ShopItem> ShopItems;
};

// The tile template the shop screen uses for an item.
struct ShopItemElementReference {
    varnok::ItemId ItemId;
    std::string Template;
};

// A bulk price: BuyCount of the item for NewCost at once.
struct ShopDiscountSpecification {
    varnok::ItemId ItemId;
    int BuyCount = 0;
    Resource NewCost;
};

// What the item grants instead of its contents when it has been bought TargetBuyCount times.
struct ShopItemContentOverride {
    ItemId TargetItem;
    int TargetBuyCount = 0;
    std::vector<ItemAndCount> ItemsToGrant;
};

struct DailyShopItemSpecification {
    // A shop item and how many of it the deal gives.
    ItemAndCount ShopItem;
    int Stock = 0;
};

struct DailyShopMustHaveContent {
    DailyShopItemSpecification Content;
};

struct DailyShopRandomContent {
    WeightedRandomBag<DailyShopItemSpecification> ItemData;
};

// How each day's deals are drawn.
struct DailyShopSpecification {
    std::vector<DailyShopMustHaveContent> MustHaves;
    DailyShopRandomContent RandomContent;
    int ItemCount = 0;
    // Discount fractions: 0.25 is a quarter off.
    WeightedRandomBag<float> PossibleDiscounts;
};

} // namespace varnok
