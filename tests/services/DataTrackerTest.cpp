/*
 * Buys items in a running shop and reads the tower unlock events that the tracker sends through
 * analytics. A tower is reported when a grant brings the player's first copies of it.
 */
#include "progression/ShopFixture.h"

#include "services/analytics/TvkAnalyticsController.h"
#include "services/mediation/DataTracker.h"

using namespace varnok;
using progressiontest::ShopTest;

namespace {

class DataTrackerTest : public ShopTest {
protected:
    void Start() {
        StartShop({"ShopManager", "DataTracker"});
        // Needed before the first purchase, since analytics drops events sent before it is
        // initialized.
        TvkAnalyticsController::Instance()->Initialize();
        SetCurrency(ResourceType::Coin, 99999);
        SetCurrency(ResourceType::Gem, 99999);
    }
    std::vector<std::string> Unlocked() const {
        std::vector<std::string> towers;
        for (const auto& record : progressionService->Journal().Records()) {
            // Reads the design field of each record without checking for it, so the journal must
            // hold design events only.
            if (record["design"] == "Gameplay:Towers:TowerUnlocked") towers.push_back(record["fields"]["Name"]);
        }
        return towers;
    }
};

TEST_F(DataTrackerTest, TheFirstCopiesOfATowerAreReportedOnce) {
    Start();
    ASSERT_TRUE(shop->TryBuyShopItemWithCurrency(ItemId("RocketTowerT1Shop"), items, resources));
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"RocketTower"});
    ASSERT_TRUE(shop->TryBuyShopItemWithCurrency(ItemId("RocketTowerT1Shop"), items, resources));
    // A tower the player already owned is not new; nor are coins, gems or fragments.
    ASSERT_TRUE(shop->TryBuyShopItemWithCurrency(ItemId("CatapultTowerT1Shop"), items, resources));
    ASSERT_TRUE(shop->TryBuyShopItemWithCurrency(ItemId::ShopCoinPack1, items, resources));
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"RocketTower"});
}

TEST_F(DataTrackerTest, TwoCardsOfOneNewTowerInOneGrantHoldNeitherAllCopies) {
    // The two ice tower cards bring one copy each, but the player then owns two, so neither card
    // accounts for all copies and no unlock is reported. The single laser tower card does: one
    // granted, one owned.
    set->ShopConfiguration->_shopItemContentOverrides = {
        {ItemId::LegendaryChest, 0, {ItemAndCount(ItemId("IceTowerT1"), 1), ItemAndCount(ItemId("IceTowerT2"), 1), ItemAndCount(ItemId("LaserTowerT1"), 1)}}};
    Start();
    ASSERT_TRUE(shop->TryBuyShopItemWithCurrency(ItemId::LegendaryChest, items, resources));
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"LaserTower"});
}

TEST_F(DataTrackerTest, AStoppedTrackerHearsNoMoreGrants) {
    Launch({"ShopManager"}, {"DataTracker"});
    shop = ShopManager::Instance();
    TvkAnalyticsController::Instance()->Initialize();
    SetCurrency(ResourceType::Coin, 99999);
    // Stops the tracker, launched as a scene system, while the shop keeps working: the purchase
    // below still succeeds but goes unreported.
    GameSystemManager::ShutdownCurrentSceneSystems();
    ASSERT_TRUE(shop->TryBuyShopItemWithCurrency(ItemId("RocketTowerT1Shop"), items, resources));
    EXPECT_TRUE(Unlocked().empty());
}

} // namespace
