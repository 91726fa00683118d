/*
 * Sells shop items and grants what they contain, with all purchase paths meeting in CarryOut: it
 * plans the grants, opens a ChangeBatch, takes the payment, applies the grants, records the
 * purchase and commits. The purchase methods differ mainly in their checks and in the pay and
 * record steps they pass in. Store purchases take two steps: TryBuyShopItemWithIAP starts one, and
 * the controller's ended event grants it. A timer renews the daily stocks and deals kept in the
 * player data. AffordabilityRefreshRequired is raised after the commit, so its listeners read the
 * new state.
 */
#include "progression/shop/ShopManager.h"

#include "core/gamesystem/GameSystemTemplate.h"
#include "core/gamesystem/Loop.h"
#include "core/logger/TvkLogger.h"
#include "core/ui/TvkUIController.h"
#include "core/utils/TimeHelper.h"
#include "core/utils/TvkInternetConnectionController.h"
#include "data/config/GameConfiguration.h"
#include "data/json/JsonText.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Debug.h"
#include "progression/parameters/EarningsDisplayPopupParameters.h"
#include "progression/shared/MidScreenMessage.h"
#include "services/inapppurchase/TvkInAppPurchaseController.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

namespace varnok {

namespace {

const GameSystemTemplate<ShopManager> registration("ShopManager");

const ConfigurationSet& Configuration() { return *GameConfiguration::Current().Assets(); }
const ItemConfiguration& Items() { return *Configuration().ItemConfiguration; }
const ShopConfiguration& Shop() { return *Configuration().ShopConfiguration; }
ResourceContainer& Wallet() { return PlayerDataController::Current().Inventory().Currencies(); }

std::string TextOf(const ResourceContainer& resources) { return JsonText::Dump(nlohmann::ordered_json(resources)); }

} // namespace

PlayerDataController& ShopManager::PlayerData() { return PlayerDataController::Current(); }

// ---- lifecycle ----

void ShopManager::OnInitialize() {
    _isThereAnActiveInAppPurchaseProcess = false;
    SubscribeToIapController();
    // Run before the timer is set up, so today's deals are in place without waiting for a tick.
    TryResetDailyStocks();
    _dailyStockWatcher = Loop::EverySecond([this] { TryResetDailyStocks(); });
}

void ShopManager::OnShutdown() {
    _dailyStockWatcher.Disconnect();
    // A shop started again (a scene entered again) subscribes anew; this one must not grant too.
    _purchaseStartedConnection.Disconnect();
    _purchaseEndedConnection.Disconnect();
}

void ShopManager::SubscribeToIapController() {
    // Dropping the old connections first leaves one handler per event when this runs twice; two
    // would grant one payment twice.
    _purchaseStartedConnection.Disconnect();
    _purchaseEndedConnection.Disconnect();
    TvkInAppPurchaseController* purchases = TvkInAppPurchaseController::Instance();
    if (!purchases) {
        TvkLogger::LogError("There is no purchase controller: the shop cannot sell store products.");
        return;
    }
    _purchaseStartedConnection =
        purchases->PurchaseProcessStarted.Subscribe([this](const TvkInAppPurchaseProductId& id) { OnIapPurchaseProcessStarted(id); });
    _purchaseEndedConnection = purchases->PurchaseProcessEnded.Subscribe(
        [this](const TvkInAppPurchaseProductId* id, bool isSuccessful) { OnIapPurchaseProcessEnded(id, isSuccessful); });
}

// ---- grants ----

ShopGrantPlanner ShopManager::Planner() const { return ShopGrantPlanner(Configuration(), PlayerData()); }

// Plans all grants with one planner, so a tower drawn for the first counts as owned for the
// second. They share the buy count from before the purchase, so ten units bought at once all look
// up the content override for that same count. A count of 0 or less gives an empty list.
std::vector<ShopGrant> ShopManager::PlanGrants(const ItemId& itemId, int times) const {
    ShopGrantPlanner planner = Planner();
    const int buyCount = PlayerData().GetShopItemBuyCount(itemId);
    std::vector<ShopGrant> grants;
    // A negative count cast to size_t would become a huge reserve request.
    grants.reserve(static_cast<size_t>(std::max(times, 0)));
    for (int i = 0; i < times; ++i) grants.push_back(planner.Plan(itemId, buyCount));
    return grants;
}

void ShopManager::Apply(const std::vector<ShopGrant>& grants) {
    PlayerInventory& inventory = PlayerData().Inventory();
    for (const ShopGrant& grant : grants) {
        inventory.Currencies().Add(grant.Resources);
        for (const ItemAndCount& item : grant.Items) inventory.AddItem(item.ItemId, item.Count, 1);
        TvkLogger::Log(fmt::format("Granted {0} and {1} items", TextOf(grant.Resources), grant.Items.size()));
        // Raised per grant, inside the open batch and before the purchase is recorded, so a
        // listener must not count on the commit having happened.
        RaiseShopItemGranted(grant.Items);
    }
}

void ShopManager::RaiseShopItemGranted(const std::vector<ItemAndCount>& items) {
    // A listener that fails must not leave a purchase half granted.
    try {
        ShopItemGranted.Raise(items);
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

// Merges the grants into two new objects. Equal items from separate grants stay separate entries,
// and even an empty list gives non-null results, which tells a granted purchase from a refused
// one, where the Try methods leave both pointers null.
void ShopManager::Collect(const std::vector<ShopGrant>& grants, GrantedItems& grantedItems, GrantedResources& grantedResources) {
    grantedItems = std::make_shared<std::vector<ItemAndCount>>();
    grantedResources = std::make_shared<ResourceContainer>();
    for (const ShopGrant& grant : grants) {
        grantedItems->insert(grantedItems->end(), grant.Items.begin(), grant.Items.end());
        grantedResources->Add(grant.Resources);
    }
}

// Runs one purchase from plan to commit. The pay and record steps run once at most, however many
// grants are made, so they must cover the whole purchase and not a single unit.
std::vector<ShopGrant> ShopManager::CarryOut(const ItemId& itemId, int times, const std::function<void()>& pay,
                                             const std::function<void()>& record) {
    // Planning can throw, for example when a drop table holds nothing for this player. It comes
    // before the batch and the payment, so nothing has been taken by then.
    const std::vector<ShopGrant> grants = PlanGrants(itemId, times);
    PlayerDataController::ChangeBatch batch(PlayerData());
    // Callers pass nullptr for a free grant, and calling an empty std::function throws.
    if (pay) pay();
    Apply(grants);
    if (record) record();
    batch.Commit();
    return grants;
}

// Takes no payment and leaves no buy record, so the item's buy count and daily stocks stay as they
// were.
void ShopManager::GrantShopItem(const ItemId& itemId, GrantedItems& grantedItems, GrantedResources& grantedResources) {
    Collect(CarryOut(itemId, 1, nullptr, nullptr), grantedItems, grantedResources);
}

ItemAndCount ShopManager::GetItemFromDropTable(const ItemDropTable& dropTable) { return Planner().GetItemFromDropTable(dropTable); }

// ---- purchases ----

bool ShopManager::TryBuyShopItemWithCurrency(const ItemId& itemId, GrantedItems& grantedItems, GrantedResources& grantedResources) {
    // Cleared first so that a refused purchase leaves both results null instead of the caller's
    // old values.
    grantedItems.reset();
    grantedResources.reset();
    const auto* item = dynamic_cast<const PurchasableWithCurrencyItem*>(&Items().GetShopItemSpecification(itemId));
    // The cast gives null for an item not sold for currency. The balance is checked here because
    // the pay step below subtracts without asking.
    if (!item || !Wallet().HasEnough(item->Cost)) return false;
    const auto grants = CarryOut(
        itemId, 1, [&] { Wallet().SubtractUnsafe(item->Cost); }, [&] { PlayerData().AddShopItemBuyRecord(itemId, 1); });
    Collect(grants, grantedItems, grantedResources);
    AffordabilityRefreshRequired.Raise();
    return true;
}

bool ShopManager::TryBuyShopItemWithItem(const ItemId& itemId, GrantedItems& grantedItems, GrantedResources& grantedResources) {
    grantedItems.reset();
    grantedResources.reset();
    const auto* item = dynamic_cast<const PurchasableWithItemItem*>(&Items().GetShopItemSpecification(itemId));
    PlayerInventory& inventory = PlayerData().Inventory();
    // The price is one piece of the cost item, so a single one in the inventory is enough.
    if (!item || inventory.GetItemAmount(item->Cost) <= 0) return false;
    const auto grants = CarryOut(
        itemId, 1, [&] { inventory.RemoveItemUnsafe(item->Cost, 1); }, [&] { PlayerData().AddShopItemBuyRecord(itemId, 1); });
    Collect(grants, grantedItems, grantedResources);
    AffordabilityRefreshRequired.Raise();
    return true;
}

bool ShopManager::TryBuyShopItemWithDiscount(const ItemId& itemId, int buyCount, GrantedItems& grantedItems,
                                             GrantedResources& grantedResources) {
    grantedItems.reset();
    grantedResources.reset();
    const auto* item = dynamic_cast<const PurchasableWithCurrencyItem*>(&Items().GetShopItemSpecification(itemId));
    ShopDiscountSpecification discount;
    // The count must match the configured bundle: with a BuyCount of 10, asking for 9 is refused.
    // NewCost pays for the whole bundle and is taken once, while the contents are granted buyCount
    // times.
    if (!item || !Shop().TryGetShopDiscountOf(itemId, discount) || buyCount != discount.BuyCount ||
        !Wallet().HasEnough(discount.NewCost)) {
        return false;
    }
    const auto grants = CarryOut(
        itemId, buyCount, [&] { Wallet().SubtractUnsafe(discount.NewCost); },
        [&] { PlayerData().AddShopItemBuyRecord(itemId, buyCount); });
    Collect(grants, grantedItems, grantedResources);
    AffordabilityRefreshRequired.Raise();
    return true;
}

// Counts the claim in two places, the day's free stock and the buy record, so a free claim also
// moves the buy count that content overrides are looked up by.
void ShopManager::BuyWithDailyFreeStock(const ItemId& itemId) {
    CarryOut(itemId, 1, nullptr, [&] {
        PlayerData().AddUsedFreeClaimStock(itemId);
        PlayerData().AddShopItemBuyRecord(itemId, 1);
    });
    AffordabilityRefreshRequired.Raise();
}

// Uses up one of the item's rewarded-ad claims and adds no buy record, unlike the free claim.
void ShopManager::OnRewardedAdWatchedFor(const ItemId& itemId, GrantedItems& grantedItems, GrantedResources& grantedResources) {
    Collect(CarryOut(itemId, 1, nullptr, [&] { PlayerData().AddUsedRewardedAdStock(itemId); }), grantedItems, grantedResources);
    AffordabilityRefreshRequired.Raise();
}

// ---- the store ----

void ShopManager::TryBuyShopItemWithIAP(const ItemId& itemId, const PurchasableWithIAPItem& iapSpecs) {
    // The controller's started and ended events raise and lower this flag, so a second request is
    // refused while a purchase runs.
    if (_isThereAnActiveInAppPurchaseProcess) {
        MidScreenMessage::Show(PurchaseRunningMessage);
        return;
    }
    if (!dynamic_cast<const PurchasableWithIAPItem*>(&Items().GetShopItemSpecification(itemId))) {
        TvkLogger::LogError(fmt::format("Item {0} is not a purchasable with iap item", itemId.ToString()));
        return;
    }
    TvkInAppPurchaseController* purchases = TvkInAppPurchaseController::Instance();
    if (!purchases || !iapSpecs.ProductId) {
        TvkLogger::LogError(fmt::format("Item {0} cannot be bought: there is no store product to buy.", itemId.ToString()));
        MidScreenMessage::Show(PurchaseFailedMessage);
        return;
    }
    std::string error;
    // Nothing is granted here, even on success: the grant waits for OnIapPurchaseProcessEnded. A
    // refusal comes back as text for the player.
    if (!purchases->TryPurchaseProduct(*iapSpecs.ProductId, error)) MidScreenMessage::Show(error);
}

void ShopManager::OnIapPurchaseProcessStarted(const TvkInAppPurchaseProductId&) { _isThereAnActiveInAppPurchaseProcess = true; }

void ShopManager::OnIapPurchaseProcessEnded(const TvkInAppPurchaseProductId* productId, bool isSuccessful) {
    // Lowered before the early returns and before anything that can throw; left raised, it would
    // refuse the next store purchase.
    _isThereAnActiveInAppPurchaseProcess = false;
    if (!isSuccessful) {
        MidScreenMessage::Show(PurchaseFailedMessage);
        return;
    }
    // The player has paid. What cannot be handed over is not acknowledged: the store keeps
    // the purchase and delivers it again at the next start.
    if (!productId) return;
    const ItemId* itemId = nullptr;
    // Guards the lookup alone. An exception from the grant below leaves this method before the
    // acknowledgement is reached.
    try {
        itemId = &Items().GetItemIdOfIapProductWithProductId(*productId);
    } catch (const std::invalid_argument&) {
        TvkLogger::LogError(fmt::format("No shop item sells the store product {0}; nothing was granted and the store keeps the purchase.",
                                        productId->ToString()));
        return;
    }
    GrantedItems items;
    GrantedResources resources;
    // There is no pay step, since the store has already taken the money; the buy record goes into
    // the same batch as the contents.
    Collect(CarryOut(*itemId, 1, nullptr, [&] { PlayerData().AddShopItemBuyRecord(*itemId, 1); }), items, resources);
    // Handed over and saved: only now may the store complete the purchase.
    if (TvkInAppPurchaseController* purchases = TvkInAppPurchaseController::Instance()) purchases->AcknowledgeGrant(*productId);
    if (TvkUIController* ui = TvkUIController::Instance()) {
        ui->OpenPopupWithParameters(std::make_shared<EarningsDisplayPopupParameters>(resources, items));
    }
    AffordabilityRefreshRequired.Raise();
}

bool ShopManager::CheckIfNonConsumableProductIsOwned(const TvkInAppPurchaseProductId& productId) const {
    const TvkInAppPurchaseController* purchases = TvkInAppPurchaseController::Instance();
    return purchases && purchases->CheckIfNonConsumableProductIsOwned(productId);
}

bool ShopManager::IsInternetAvailable() const { return TvkInternetConnectionController::IsInternetAvailable(); }

bool ShopManager::IsInAppPurchaseAvailable() const {
    const TvkInAppPurchaseController* purchases = TvkInAppPurchaseController::Instance();
    return purchases && purchases->Isinitialized();
}

std::optional<std::string> ShopManager::GetIapProductPrice(const TvkInAppPurchaseProductId& productId) const {
    const TvkInAppPurchaseController* purchases = TvkInAppPurchaseController::Instance();
    return purchases ? purchases->GetProductPrice(productId) : std::nullopt;
}

// ---- the day's stocks ----

namespace {
// What is left today of an item's daily stock; 0, with a warning naming `way`, for an item not
// sold that way.
int RemainingOfTheDay(const ItemId& itemId, bool sold, int dailyStock, int usedToday, const char* way) {
    if (!sold) {
        TvkLogger::LogWarning(itemId.ToString() + " cannot be purchased " + way + "!");
        return 0;
    }
    // A stock of 3 with 1 used leaves 2. The result is not held at 0: when more was used than the
    // stock allows it is negative, so compare with > 0, as AnyFreeOrRewardedStockAvailable does.
    return dailyStock - usedToday;
}
} // namespace

int ShopManager::GetRemainingFreeClaimStockOf(const ItemId& itemId) const {
    const ShopItemSpecification& item = Items().GetShopItemSpecification(itemId);
    return RemainingOfTheDay(itemId, item.CanBePurchasedDailyFree(), item.DailyFreeInfo.DailyStock,
                             PlayerData().GetUsedFreeClaimStock(itemId), "daily free");
}

int ShopManager::GetRemainingAdStockOf(const ItemId& itemId) const {
    const ShopItemSpecification& item = Items().GetShopItemSpecification(itemId);
    return RemainingOfTheDay(itemId, item.CanBePurchasedWithRewardedAd(), item.RewardedAdInfo.DailyStock,
                             PlayerData().GetUsedRewardedAdStock(itemId), "with rewarded ad");
}

bool ShopManager::CanBePurchasedDailyFree(const ItemId& itemId) const { return Items().GetShopItemSpecification(itemId).CanBePurchasedDailyFree(); }

bool ShopManager::CanBePurchasedWithRewardedAd(const ItemId& itemId) const {
    return Items().GetShopItemSpecification(itemId).CanBePurchasedWithRewardedAd();
}

bool ShopManager::AnyFreeOrRewardedStockAvailable() const {
    for (const ShopGroupSpecification& group : Shop().AllShopGroups()) {
        if (!group.Show) continue;
        for (const ShopItem& listed : group.ShopItems) {
            const ShopItemSpecification& item = Items().GetShopItemSpecification(listed.ItemId);
            // Asking first whether the item is sold this way avoids the warning that the
            // remaining-stock methods log for other items.
            if (item.CanBePurchasedDailyFree() && GetRemainingFreeClaimStockOf(listed.ItemId) > 0) return true;
            if (item.CanBePurchasedWithRewardedAd() && GetRemainingAdStockOf(listed.ItemId) > 0) return true;
        }
    }
    for (const DailyShopItemData& deal : GetDailyShopItems()) {
        if (CanBuyDailyShopItemWithRewardedAd(deal.Slot)) return true;
    }
    return false;
}

// ---- the daily shop ----

const std::vector<DailyShopItemData>& ShopManager::GetDailyShopItems() const { return PlayerData().GetDailyStocks().DailyShopStocks; }

// Returns a pointer into the player's deal list, or null for an unknown slot. Do not keep it
// across a change of the deals, because SetDailyShopStocks replaces the list.
const DailyShopItemData* ShopManager::FindDailyShopItem(int slot) const {
    for (const DailyShopItemData& deal : GetDailyShopItems()) {
        if (deal.Slot == slot) return &deal;
    }
    return nullptr;
}

void ShopManager::TryResetDailyStocks() {
    PlayerDataController& playerData = PlayerData();
    const PersistentDailyStocks& stocks = playerData.GetDailyStocks();
    const bool newDay = TimeHelper::ADayElapsedSince(stocks.Timestamp);
    // There are two reasons to renew: a new day, or fewer deals than configured, as when ItemCount
    // grows from 4 to 6. In the second case the deals are replaced but the day's used stocks stay.
    if (!newDay && static_cast<int>(stocks.DailyShopStocks.size()) >= Shop().DailyShopSpecification.ItemCount) return;
    std::vector<DailyShopItemData> deals = CreateDailyShopData();
    {
        PlayerDataController::ChangeBatch batch(playerData);
        if (newDay) playerData.ResetDailyStocks(TimeHelper::ToUnixSeconds(TimeHelper::TodayUtc00()));
        playerData.SetDailyShopStocks(deals);
        batch.Commit();
    }
    AffordabilityRefreshRequired.Raise();
}

// Must-have deals take the first slots without a discount, and random ones fill up to ItemCount:
// with 2 must-haves and an ItemCount of 6, slots 2 to 5 are drawn. With 7 must-haves all seven
// stay and nothing is drawn.
std::vector<DailyShopItemData> ShopManager::CreateDailyShopData() {
    const DailyShopSpecification& daily = Shop().DailyShopSpecification;
    std::vector<DailyShopItemData> deals;
    deals.reserve(std::max<size_t>(daily.MustHaves.size(), static_cast<size_t>(std::max(daily.ItemCount, 0))));
    for (const DailyShopMustHaveContent& mustHave : daily.MustHaves) {
        deals.emplace_back(mustHave.Content.ShopItem, 0.0f, mustHave.Content.Stock, static_cast<int>(deals.size()));
    }
    for (int slot = static_cast<int>(daily.MustHaves.size()); slot < daily.ItemCount; ++slot) {
        const DailyShopItemSpecification drawn = daily.RandomContent.ItemData.GetOne();
        const float discount = daily.PossibleDiscounts.GetOne();
        deals.emplace_back(drawn.ShopItem, discount, drawn.Stock, slot);
    }
    return deals;
}

Resource ShopManager::GetDailyShopItemCost(int slot) const {
    const DailyShopItemData* deal = FindDailyShopItem(slot);
    if (!deal) throw std::invalid_argument(fmt::format("There is no daily shop item with slot id [{0}]", slot));
    const auto* item = dynamic_cast<const PurchasableWithCurrencyItem*>(&Items().GetShopItemSpecification(deal->ItemAndCount.ItemId));
    if (!item) return Resource(ResourceType::Gem, 9999999);
    const int price = item->Cost.Amount();
    // The discount is taken in single precision and rounded down, as the tile shows it.
    const float off = deal->Discount * static_cast<float>(price);
    // Rounding the discount down favours the higher price: 99 at 0.25 takes off 24, not 24.75, and
    // leaves 75.
    const long long each = static_cast<long long>(price) - static_cast<long long>(std::floor(off));
    // Computed in 64 bits: 3000 units at 1000000 make 3000000000, which would overflow an int; the
    // clamp below brings it to 2147483647.
    const long long total = static_cast<long long>(deal->ItemAndCount.Count) * each;
    return Resource(item->Cost.Type(), static_cast<int>(std::clamp<long long>(total, std::numeric_limits<int>::min(),
                                                                              std::numeric_limits<int>::max())));
}

bool ShopManager::TryBuyDailyShopItem(int slot, GrantedItems& grantedItems, GrantedResources& grantedResources) {
    grantedItems.reset();
    grantedResources.reset();
    const DailyShopItemData* deal = FindDailyShopItem(slot);
    if (!deal) {
        TvkLogger::LogError(fmt::format("There is no item specified for daily shop @slot [{0}]", slot));
        return false;
    }
    // Copied, because taking the stock below replaces the list that deal points into.
    const ItemId itemId = deal->ItemAndCount.ItemId;
    Items().GetShopItemSpecification(itemId);
    // A deal sold out today stays sold out, whatever asks for it.
    if (deal->RemainingStock <= 0) return false;
    const Resource cost = GetDailyShopItemCost(slot);
    if (!Wallet().HasEnough(cost)) return false;
    // Grants the contents Count times for one unit of stock: a deal of 5 gives five grants and
    // lowers its stock by 1. No buy record is added for the item.
    const auto grants = CarryOut(
        itemId, deal->ItemAndCount.Count, [&] { Wallet().SubtractUnsafe(cost); }, [&] { TakeOneStockOfDeal(slot); });
    Collect(grants, grantedItems, grantedResources);
    AffordabilityRefreshRequired.Raise();
    return true;
}

void ShopManager::TakeOneStockOfDeal(int slot) {
    // The getter gives the stored list as const, so a copy is changed and set back whole.
    std::vector<DailyShopItemData> deals = GetDailyShopItems();
    for (DailyShopItemData& deal : deals) {
        if (deal.Slot != slot) continue;
        --deal.RemainingStock;
        PlayerData().SetDailyShopStocks(deals);
        return;
    }
    TvkLogger::LogError("92356919");
}

bool ShopManager::CanBuyDailyShopItemWithRewardedAd(int slot) const {
    const DailyShopItemData* deal = FindDailyShopItem(slot);
    if (!deal || deal->RemainingStock <= 0) return false;
    const ShopItemSpecification& item = Items().GetShopItemSpecification(deal->ItemAndCount.ItemId);
    // Two limits apply: the deal's stock, tested above, and the item's own daily ad stock, which
    // listings outside the daily shop use up as well.
    return item.CanBePurchasedWithRewardedAd() &&
           PlayerData().GetUsedRewardedAdStock(deal->ItemAndCount.ItemId) < item.RewardedAdInfo.DailyStock;
}

// The counterpart of TryBuyDailyShopItem with an ad as the price: it grants Count times, then
// counts one ad against the item and takes one unit from the deal.
void ShopManager::OnDailyShopItemRewardedAdWatched(const DailyShopItemData& deal, GrantedItems& grantedItems,
                                                   GrantedResources& grantedResources) {
    const ItemId itemId = deal.ItemAndCount.ItemId;
    const auto grants = CarryOut(itemId, deal.ItemAndCount.Count, nullptr, [&] {
        PlayerData().AddUsedRewardedAdStock(itemId);
        TakeOneStockOfDeal(deal.Slot);
    });
    Collect(grants, grantedItems, grantedResources);
    AffordabilityRefreshRequired.Raise();
}

} // namespace varnok
