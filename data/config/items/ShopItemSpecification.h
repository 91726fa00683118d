#pragma once

#include "data/config/items/ItemSpecification.h"
#include "data/config/items/ItemUnlockPrequisites.h"
#include "data/inventory/ItemAndCount.h"
#include "data/resource/Resource.h"
#include "data/resource/ResourceContainer.h"

#include <memory>
#include <string>
#include <vector>

namespace varnok {

class TvkInAppPurchaseProductId;

struct PurchaseWithRewardedAdInfo {
    int DailyStock = 0;
};

struct PurchaseDailyFreeInfo {
    int DailyStock = 0;
};

// An offer of the shop: what it grants, and how often a day it can be had for a rewarded
// advertisement or for free. Its class says how it is paid for.
class ShopItemSpecification : public ItemSpecification {
public:
    std::string DisplayName;
    std::string Description;
    std::vector<ItemAndCount> ItemContents;
    ResourceContainer ResourceContents;
    PurchaseWithRewardedAdInfo RewardedAdInfo;
    PurchaseDailyFreeInfo DailyFreeInfo;
    varnok::ItemUnlockPrequisites ItemUnlockPrequisites;

    bool CanBePurchasedWithRewardedAd() const { return RewardedAdInfo.DailyStock > 0; }
    bool CanBePurchasedDailyFree() const { return DailyFreeInfo.DailyStock > 0; }
};

class PurchasableWithCurrencyItem : public ShopItemSpecification {
public:
    Resource Cost;
};

// Paid with one of another item, such as a key for a crate.
class PurchasableWithItemItem : public ShopItemSpecification {
public:
    ItemId Cost;
};

// Bought in the store.
class PurchasableWithIAPItem : public ShopItemSpecification {
public:
    std::shared_ptr<const TvkInAppPurchaseProductId> ProductId;
};

} // namespace varnok
