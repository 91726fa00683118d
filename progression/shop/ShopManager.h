#pragma once

#include "core/gamesystem/GameSystemBase.h"
#include "data/inventory/ItemAndCount.h"
#include "data/playerdata/DailyShopItemData.h"
#include "data/resource/Resource.h"
#include "data/resource/ResourceContainer.h"
#include "engine/Event.h"
#include "progression/shop/ShopGrantPlanner.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varnok {

class PlayerDataController;
class PurchasableWithIAPItem;
class TvkInAppPurchaseProductId;

// Carries out every purchase and grant of the shop: pays out of the player's inventory, turns
// a shop item into resources and items (content overrides, drop tables), records how often
// each item was bought, counts the day's free and rewarded claims, runs the daily shop and
// glues the store to the shop.
//
// A purchase is all or nothing: what it grants is worked out first (the draws included), then
// the payment, the grant and the records are applied and saved together. A purchase that
// cannot be made changes nothing and returns false with both outputs null; a grant that
// cannot be given (a drop table without an item the player can have) throws before anything
// is paid.
class ShopManager : public GameSystemBase<ShopManager> {
public:
    // What a grant gave, for the earnings popup; null when nothing was granted.
    using GrantedItems = std::shared_ptr<std::vector<ItemAndCount>>;
    using GrantedResources = std::shared_ptr<ResourceContainer>;

    static constexpr const char* PurchaseRunningMessage = "Please wait for current purchase process to end";
    static constexpr const char* PurchaseFailedMessage = "Purchase Failed with unknown error";

    // After every change that can alter what the player can afford.
    engine::Event<> AffordabilityRefreshRequired;
    // After every grant, with what it gave.
    engine::Event<const std::vector<ItemAndCount>&> ShopItemGranted;

    // ---- purchases ----
    bool TryBuyShopItemWithCurrency(const ItemId& itemId, GrantedItems& grantedItems, GrantedResources& grantedResources);
    // Pays with one of the item's cost item (a key for a crate).
    bool TryBuyShopItemWithItem(const ItemId& itemId, GrantedItems& grantedItems, GrantedResources& grantedResources);
    // The bulk price: `buyCount` must be the discount's own; its price is paid once and the item
    // granted buyCount times, every grant at the buy count before the purchase.
    bool TryBuyShopItemWithDiscount(const ItemId& itemId, int buyCount, GrantedItems& grantedItems,
                                    GrantedResources& grantedResources);
    // The caller checks the day's free stock first.
    void BuyWithDailyFreeStock(const ItemId& itemId);
    // After a watched rewarded advertisement: one grant and one rewarded claim of the day.
    void OnRewardedAdWatchedFor(const ItemId& itemId, GrantedItems& grantedItems, GrantedResources& grantedResources);
    // Starts a store purchase; the grant follows when the store reports it.
    void TryBuyShopItemWithIAP(const ItemId& itemId, const PurchasableWithIAPItem& iapSpecs);
    // One grant of the shop item at its current buy count, without any payment or record.
    void GrantShopItem(const ItemId& itemId, GrantedItems& grantedItems, GrantedResources& grantedResources);
    ItemAndCount GetItemFromDropTable(const ItemDropTable& dropTable);

    // ---- the day's stocks ----
    int GetRemainingAdStockOf(const ItemId& itemId) const;
    bool CanBePurchasedWithRewardedAd(const ItemId& itemId) const;
    int GetRemainingFreeClaimStockOf(const ItemId& itemId) const;
    bool CanBePurchasedDailyFree(const ItemId& itemId) const;
    // The shop tab's badge: a free or rewarded claim left in a shown group or among the deals.
    bool AnyFreeOrRewardedStockAvailable() const;

    // ---- the daily shop ----
    // The daily check: a new UTC day clears the day's claims and draws new deals; a deal list
    // shorter than the configured count is drawn anew.
    void TryResetDailyStocks();
    std::vector<DailyShopItemData> CreateDailyShopData();
    // Today's deals, slot by slot.
    const std::vector<DailyShopItemData>& GetDailyShopItems() const;
    // The price of one purchase of a deal; "There is no daily shop item with slot id [{0}]"
    // (std::invalid_argument) for a slot without one.
    Resource GetDailyShopItemCost(int slot) const;
    // Buys a deal with currency: its item granted as often as the deal gives it, one stock less.
    bool TryBuyDailyShopItem(int slot, GrantedItems& grantedItems, GrantedResources& grantedResources);
    // Whether the deal's tile offers a rewarded advertisement: the deal has stock and its item
    // rewarded claims left today.
    bool CanBuyDailyShopItemWithRewardedAd(int slot) const;
    // After the advertisement a deal's tile offered: the deal's item granted as often as the
    // tile showed (as a purchase with currency grants it), one rewarded claim of the item and
    // one stock of the deal in that slot.
    void OnDailyShopItemRewardedAdWatched(const DailyShopItemData& deal, GrantedItems& grantedItems,
                                          GrantedResources& grantedResources);

    // ---- the store ----
    bool CheckIfNonConsumableProductIsOwned(const TvkInAppPurchaseProductId& productId) const;
    bool IsInternetAvailable() const;
    bool IsInAppPurchaseAvailable() const;
    // The store's price text, or none when the store does not list the product.
    std::optional<std::string> GetIapProductPrice(const TvkInAppPurchaseProductId& productId) const;
    bool IsThereAnActiveInAppPurchaseProcess() const { return _isThereAnActiveInAppPurchaseProcess; }
    void OnIapPurchaseProcessStarted(const TvkInAppPurchaseProductId& productId);
    // A paid purchase is acknowledged to the store once granted and saved. One that cannot be
    // granted (no shop item sells the product, or a drop table that cannot give) is logged or
    // thrown and not acknowledged, so the store keeps it and delivers it again.
    void OnIapPurchaseProcessEnded(const TvkInAppPurchaseProductId* productId, bool isSuccessful);

protected:
    void OnInitialize() override;
    void OnShutdown() override;

private:
    void SubscribeToIapController();
    ShopGrantPlanner Planner() const;
    std::vector<ShopGrant> PlanGrants(const ItemId& itemId, int times) const;
    // Plans `times` grants of the item first, then pays, grants and records in one save.
    std::vector<ShopGrant> CarryOut(const ItemId& itemId, int times, const std::function<void()>& pay,
                                    const std::function<void()>& record);
    void Apply(const std::vector<ShopGrant>& grants);
    static void Collect(const std::vector<ShopGrant>& grants, GrantedItems& grantedItems, GrantedResources& grantedResources);
    void RaiseShopItemGranted(const std::vector<ItemAndCount>& items);
    const DailyShopItemData* FindDailyShopItem(int slot) const;
    void TakeOneStockOfDeal(int slot);
    static PlayerDataController& PlayerData();

    engine::ScopedConnection _dailyStockWatcher;
    engine::ScopedConnection _purchaseStartedConnection;
    engine::ScopedConnection _purchaseEndedConnection;
    bool _isThereAnActiveInAppPurchaseProcess = false;
};

} // namespace varnok
