/*
 * Checks the daily shop from the drawing of a day's deals, through the change to the next day, to
 * what a deal costs, grants and takes. Most tests start the shop first and then act on the
 * player's stocks, which the shop reads and updates; where exact prices or counts matter, the
 * drawn deals are replaced by fixed ones. A deal is addressed by the slot number it carries, not
 * by its position in the list. Purchases and watched advertisements report what they granted
 * through the shared items and resources, which each call fills anew.
 */
#include "ShopFixture.h"

#include "core/gamesystem/GameSystemManager.h"

#include <set>

using namespace varnok;
using progressiontest::ShopTest;

namespace {

class DailyShopTest : public ShopTest {
protected:
    const DailyShopSpecification& Daily() const { return Config().ShopConfiguration->DailyShopSpecification; }
    // Gives the live stocks, which change with the shop; a test that compares before and after has
    // to keep a copy.
    const PersistentDailyStocks& Stocks() { return PlayerData().GetDailyStocks(); }
    // Replaces the whole list. Call it after StartShop, since starting the shop on a fresh save
    // draws a list of its own.
    void SetDeals(std::vector<DailyShopItemData> deals) { PlayerData().SetDailyShopStocks(deals); }
};

// The shipped daily shop: two must-haves (fragment bundle, stock 3; 30 gems, stock 1) and
// four drawn deals.
TEST_F(DailyShopTest, AFreshSaveStartsItsFirstShopDayAtStartUp) {
    StartShop();
    const PersistentDailyStocks& stocks = Stocks();
    EXPECT_EQ(stocks.Timestamp, Midnight);
    EXPECT_TRUE(stocks.UsedFreeClaimStocks.empty());
    EXPECT_TRUE(stocks.UsedRewardedAdStocks.empty());
    ASSERT_EQ(stocks.DailyShopStocks.size(), 6u);
    // The arguments are the item with its count, the discount, the remaining stock and the slot.
    EXPECT_EQ(stocks.DailyShopStocks[0], DailyShopItemData(ItemAndCount(ItemId("RandomTowerFragmentShopItem"), 1), 0.0f, 3, 0));
    EXPECT_EQ(stocks.DailyShopStocks[1], DailyShopItemData(ItemAndCount(ItemId("GemPack30"), 1), 0.0f, 1, 1));
    // Looked up by exact equality, so the values have to be single-precision literals like the
    // stored discounts.
    const std::set<float> discounts{0.0f, 0.1f, 0.2f, 0.3f, 0.5f};
    for (int slot = 2; slot < 6; ++slot) {
        const DailyShopItemData& deal = stocks.DailyShopStocks[slot];
        EXPECT_EQ(deal.Slot, slot);
        EXPECT_TRUE(discounts.contains(deal.Discount)) << deal.Discount;
        bool fromTheBag = false;
        for (const auto& entry : Daily().RandomContent.ItemData.Entries()) {
            // Item, count and stock have to match within one entry; a deal mixing one entry's item
            // with another's stock would not pass.
            fromTheBag = fromTheBag || (entry.Entry.ShopItem == deal.ItemAndCount && entry.Entry.Stock == deal.RemainingStock);
        }
        EXPECT_TRUE(fromTheBag) << deal.ItemAndCount.ItemId.ToString();
    }
    EXPECT_EQ(Saved()->DailyStocks, stocks);
}

TEST_F(DailyShopTest, TheOneSecondCheckStartsTheNextDayAtUtcMidnight) {
    StartShop();
    // One claim of each kind and one bought deal give the change of day something to reset.
    PlayerData().AddUsedRewardedAdStock(ItemId::SupplyChest);
    PlayerData().AddUsedFreeClaimStock(ItemId::ShopCoinPack1);
    SetCurrency(ResourceType::Coin, 5000);
    ASSERT_TRUE(shop->TryBuyDailyShopItem(0, items, resources));
    const PersistentDailyStocks yesterday = Stocks();
    ASSERT_EQ(yesterday.DailyShopStocks[0].RemainingStock, 2);

    SetClock(Midnight + Day - 1);
    // At 0.02 seconds a frame this is 1.2 seconds, so at least one check runs in the last second
    // of the day and has to change nothing.
    Frames(60);
    EXPECT_EQ(Stocks(), yesterday);
    // A purchase raises this counter as well, so it is cleared to count the new day's notice
    // alone.
    affordability = 0;
    SetClock(Midnight + Day);
    Frames(50); // within one second of game time
    EXPECT_EQ(Stocks().Timestamp, Midnight + Day);
    EXPECT_TRUE(Stocks().UsedRewardedAdStocks.empty());
    EXPECT_TRUE(Stocks().UsedFreeClaimStocks.empty());
    ASSERT_EQ(Stocks().DailyShopStocks.size(), 6u);
    EXPECT_EQ(Stocks().DailyShopStocks[0].RemainingStock, 3);
    EXPECT_EQ(affordability, 1);
    EXPECT_EQ(Saved()->DailyStocks, Stocks());
    // Later checks of the same day leave it alone.
    const PersistentDailyStocks today = Stocks();
    // Four seconds of game time, enough for several checks.
    Frames(200);
    EXPECT_EQ(Stocks(), today);
    EXPECT_EQ(affordability, 1);
}

TEST_F(DailyShopTest, AShopStoppedWithItsSceneNoLongerChecks) {
    Launch({}, {"ShopManager"});
    const int64_t stamp = Stocks().Timestamp;
    GameSystemManager::ShutdownCurrentSceneSystems();
    SetClock(Midnight + 3 * Day);
    // Well over one second, so a check still running would have moved the timestamp on to the new
    // day.
    Frames(120);
    EXPECT_EQ(Stocks().Timestamp, stamp);
}

TEST_F(DailyShopTest, MoreSlotsOnTheSameDayReplaceTheDealsAndKeepTheClaims) {
    StartShop();
    PlayerData().AddUsedRewardedAdStock(ItemId::SupplyChest);
    SetCurrency(ResourceType::Coin, 5000);
    ASSERT_TRUE(shop->TryBuyDailyShopItem(0, items, resources));
    // The six stored deals are now fewer than the configuration asks for, which is a reason to
    // draw again without a new day.
    set->ShopConfiguration->DailyShopSpecification.ItemCount = 8;
    shop->TryResetDailyStocks();
    EXPECT_EQ(Stocks().DailyShopStocks.size(), 8u);
    // The bought deal is back at 3 from 2, since the list is drawn anew; the advertisement claim
    // stays used because the day is the same.
    EXPECT_EQ(Stocks().DailyShopStocks[0].RemainingStock, 3);
    EXPECT_EQ(PlayerData().GetUsedRewardedAdStock(ItemId::SupplyChest), 1);
    EXPECT_EQ(Stocks().Timestamp, Midnight);
    // A timestamp ahead of the clock (a clock set back) never starts a new day.
    SetClock(Midnight - 3 * Day);
    // Taken with eight deals already in the list, so their number gives no reason to draw again.
    const PersistentDailyStocks kept = Stocks();
    shop->TryResetDailyStocks();
    EXPECT_EQ(Stocks(), kept);
}

TEST_F(DailyShopTest, ADealCostsItsCountTimesThePriceLessTheDiscountRoundedDownInSinglePrecision) {
    EditShopItem<PurchasableWithCurrencyItem>(ItemId("CatapultTowerT1Shop")).Cost = Resource(ResourceType::Coin, 100);
    EditShopItem<PurchasableWithCurrencyItem>(ItemId("RocketTowerT1Shop")).Cost = Resource(ResourceType::Coin, 1);
    EditShopItem<PurchasableWithCurrencyItem>(ItemId("MortarTowerT1Shop")).Cost = Resource(ResourceType::Gem, 10);
    StartShop();
    struct Case {
        const char* item;
        int count;
        float discount;
        Resource cost;
    };
    // The discount is worked out for one piece, rounded down, and only then multiplied by the
    // count. Two at 100 less 25 cost 150. For the price of 1, 0.999 rounds down to 0, so each
    // piece costs 1 and two cost 2; rounding over both pieces would take 1 off 1.998 and give 1.
    const Case cases[] = {
        {"CatapultTowerT1Shop", 2, 0.25f, Resource(ResourceType::Coin, 150)},
        {"CatapultTowerT1Shop", 3, 0.0f, Resource(ResourceType::Coin, 300)},
        {"RocketTowerT1Shop", 2, 0.999f, Resource(ResourceType::Coin, 2)},
        // 0.7f x 10 is 7 in single precision (6.99999988 in double): 3 gems, not 4.
        {"MortarTowerT1Shop", 1, 0.7f, Resource(ResourceType::Gem, 3)},
        // A deal that is not sold for currency (a save from another data set) is priced out.
        {"SupplyChest", 1, 0.0f, Resource(ResourceType::Gem, 9999999)},
    };
    std::vector<DailyShopItemData> deals;
    // The size before the append becomes the slot, so slot and case index agree in the loop below.
    for (const Case& c : cases) deals.emplace_back(ItemAndCount(ItemId(c.item), c.count), c.discount, 1, static_cast<int>(deals.size()));
    SetDeals(deals);
    for (size_t slot = 0; slot < std::size(cases); ++slot) {
        EXPECT_EQ(shop->GetDailyShopItemCost(static_cast<int>(slot)), cases[slot].cost) << cases[slot].item;
    }
    // Caught by hand because the message is checked too, not just the type.
    try {
        shop->GetDailyShopItemCost(42);
        ADD_FAILURE() << "a slot without a deal has no price";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "There is no daily shop item with slot id [42]");
    }
}

TEST_F(DailyShopTest, BuyingADealGrantsItsCountTakesOneStockAndStopsWhenSoldOut) {
    StartShop();
    // The only deal sits at index 0 but carries slot 4: it is bought by 4 and read back at index
    // 0.
    SetDeals({DailyShopItemData(ItemAndCount(ItemId("GemPack30"), 2), 0.5f, 2, 4)});
    SetCurrency(ResourceType::Coin, 5000);
    // Payment, grant and stock have to reach the save in a single write.
    const int writes = SaveWrites();
    ASSERT_TRUE(shop->TryBuyDailyShopItem(4, items, resources));
    // 2 x (2500 - 1250) coins for 2 x 30 gems.
    EXPECT_EQ(Coins(), 2500);
    // The 60 gems granted come on top of 20 already held.
    EXPECT_EQ(Gems(), 80);
    EXPECT_EQ(*resources, (ResourceContainer{Resource(ResourceType::Gem, 60)}));
    EXPECT_EQ(granted.size(), 2u);
    EXPECT_EQ(Stocks().DailyShopStocks[0].RemainingStock, 1);
    // A daily deal does not count towards the item's own purchases in the shop.
    EXPECT_EQ(PlayerData().GetShopItemBuyCount(ItemId("GemPack30")), 0);
    EXPECT_EQ(SaveWrites(), writes + 1);
    EXPECT_EQ(affordability, 1);

    ASSERT_TRUE(shop->TryBuyDailyShopItem(4, items, resources));
    // The second purchase took the last stock and the last 2500 coins; the refused third has to
    // leave the saved text identical.
    const std::string soldOut = SavedText();
    EXPECT_FALSE(shop->TryBuyDailyShopItem(4, items, resources));
    EXPECT_FALSE(items);
    EXPECT_EQ(SavedText(), soldOut);
    EXPECT_EQ(Coins(), 0);
}

TEST_F(DailyShopTest, ADealBoughtWithAnAdvertisementGrantsWhatItsTileShows) {
    StartShop();
    // The fragment bundle has one rewarded claim a day.
    SetDeals({DailyShopItemData(ItemAndCount(ItemId("RandomTowerFragmentShopItem"), 2), 0.1f, 2, 0)});
    EXPECT_TRUE(shop->CanBuyDailyShopItemWithRewardedAd(0));
    EXPECT_TRUE(shop->AnyFreeOrRewardedStockAvailable());
    const int coins = Coins();
    shop->OnDailyShopItemRewardedAdWatched(Stocks().DailyShopStocks[0], items, resources);
    ASSERT_EQ(items->size(), 2u);
    EXPECT_TRUE(IsFragment((*items)[0].ItemId));
    EXPECT_TRUE(IsFragment((*items)[1].ItemId));
    // The coins rise by exactly what the bundle reports, so the advertisement replaced the price.
    EXPECT_EQ(Coins(), coins + (*resources)[ResourceType::Coin]);
    EXPECT_EQ(Stocks().DailyShopStocks[0].RemainingStock, 1);
    EXPECT_EQ(PlayerData().GetUsedRewardedAdStock(ItemId("RandomTowerFragmentShopItem")), 1);
    // One stock is left, but the item's single claim of the day is used, and that alone is enough
    // to refuse.
    EXPECT_FALSE(shop->CanBuyDailyShopItemWithRewardedAd(0));

    // A deal the list no longer holds still grants, and says so, without touching a stock.
    const DailyShopItemData gone(ItemAndCount(ItemId("GemPack30"), 1), 0.0f, 1, 9);
    const std::vector<DailyShopItemData> deals = Stocks().DailyShopStocks;
    shop->OnDailyShopItemRewardedAdWatched(gone, items, resources);
    EXPECT_TRUE(TvkLogged("92356919"));
    EXPECT_EQ(Stocks().DailyShopStocks, deals);
    EXPECT_EQ(*resources, (ResourceContainer{Resource(ResourceType::Gem, 30)}));
}

TEST_F(DailyShopTest, ASoldOutDealOffersNoAdvertisement) {
    StartShop();
    // No claim has been used yet, so it is the stock of 0 that rules the advertisement out.
    SetDeals({DailyShopItemData(ItemAndCount(ItemId("RandomTowerFragmentShopItem"), 1), 0.0f, 0, 0)});
    EXPECT_FALSE(shop->CanBuyDailyShopItemWithRewardedAd(0));
    // A slot without a deal simply answers no here, whereas asking for its price throws.
    EXPECT_FALSE(shop->CanBuyDailyShopItemWithRewardedAd(5));
}

} // namespace
