/*
 * Checks what the shop takes, gives, counts, saves and announces for purchases with currency,
 * keys, bulk prices, and free or rewarded claims, and how drop tables choose. Tests that need
 * special contents edit the data set before StartShop; wallet and inventory are changed after it,
 * on the running game. Draws are random, so the tests either narrow a table to one possible
 * result, accept a set of results, or repeat the draw often enough that luck cannot explain the
 * outcome. Refused purchases are checked against a snapshot of the saved text.
 */
#include "ShopFixture.h"

#include <algorithm>
#include <functional>

using namespace varnok;
using progressiontest::ShopTest;

namespace {

class ShopManagerTest : public ShopTest {};

// A new player holds 300 coins, 20 gems, a silver key, the machine gun and catapult cards and
// three machine-gun fragments; no level beyond the tutorial (chapter 0).
TEST_F(ShopManagerTest, BuyingWithCurrencyPaysGrantsRecordsAndSavesOnce) {
    StartShop();
    // Counted after the launch, so saves made while starting stay out. One more write at the end
    // means payment, grant and buy count reach the save together.
    const int writes = SaveWrites();
    ASSERT_TRUE(shop->TryBuyShopItemWithCurrency(ItemId::ShopCoinPack1, items, resources));
    // The pack costs 10 gems and gives 500 coins: 20 - 10 = 10 gems, 300 + 500 = 800 coins.
    EXPECT_EQ(Gems(), 10);
    EXPECT_EQ(Coins(), 800);
    ASSERT_TRUE(items && resources);
    EXPECT_TRUE(items->empty());
    EXPECT_EQ(*resources, (ResourceContainer{Resource(ResourceType::Coin, 500)}));
    EXPECT_EQ(PlayerData().GetShopItemBuyCount(ItemId::ShopCoinPack1), 1);
    EXPECT_EQ(SaveWrites(), writes + 1);
    EXPECT_EQ(Saved()->Inventory.Currencies()[ResourceType::Coin], 800);
    EXPECT_EQ(affordability, 1);
    EXPECT_EQ(granted.size(), 1u);
    EXPECT_TRUE(TvkLogged(R"(Granted {"Coin":500} and 0 items)"));
}

TEST_F(ShopManagerTest, BuyingWithAKeySpendsTheKeyAndDrawsFromTheCratesTables) {
    StartShop();
    ASSERT_TRUE(shop->TryBuyShopItemWithItem(ItemId::SupplyChest, items, resources));
    EXPECT_EQ(Inventory().GetItemAmount(ItemId::SilverKey), 0);
    EXPECT_EQ(PlayerData().GetShopItemBuyCount(ItemId::SupplyChest), 1);
    // One draw of a normal card open at chapter 0, one draw of fragments of an owned tower
    // and of its coins, on top of the crate's own 100 coins.
    ASSERT_EQ(items->size(), 2u);
    // Granted items keep the order of the crate's contents, so index 0 is the card draw and index
    // 1 the fragment draw.
    const auto& card = Config().ItemConfiguration->GetSpecificationOfItem<TowerItemSpecification>((*items)[0].ItemId);
    EXPECT_EQ(card.Tier, ItemTier::Normal);
    EXPECT_EQ(card.UnlockAtChapterNumber, 0);
    EXPECT_TRUE(IsFragment((*items)[1].ItemId));
    const BuildingId& fragmentTower = Config().BuildingConfiguration->GetTowerOfFragment((*items)[1].ItemId);
    EXPECT_TRUE(fragmentTower == BuildingId::MachineGunTower || fragmentTower == BuildingId::CatapultTower);
    // `resources` holds the crate's own coins and the drawn ones as one sum. With 350 in it, 250
    // were drawn, and the player ends with 300 + 350 = 650.
    const int drawnCoins = (*resources)[ResourceType::Coin] - 100;
    EXPECT_TRUE(drawnCoins == 100 || drawnCoins == 250 || drawnCoins == 600) << drawnCoins;
    EXPECT_EQ(Coins(), 300 + 100 + drawnCoins);
    // Every granted item is in the inventory at level 1.
    for (const ItemAndCount& item : *items) EXPECT_GE(Inventory().GetItemAmount(item.ItemId), item.Count);
    for (const IReadOnlyInventoryItem* owned : Inventory().Items()) EXPECT_EQ(owned->Level(), 1);

    // Without a key the crate is not opened.
    EXPECT_FALSE(shop->TryBuyShopItemWithItem(ItemId::SupplyChest, items, resources));
}

// Runs refused purchases of several kinds against one shop. A refusal has to return false, null
// both out-parameters, leave the saved text as it was and raise neither event.
TEST_F(ShopManagerTest, APurchaseThatCannotBeMadeChangesNothing) {
    StartShop();
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::function<bool(ShopManager&, ShopManager::GrantedItems&, ShopManager::GrantedResources&)> buy;
    };
    // The cases share one wallet and run in this order. The gold key case sets nothing up and
    // still has the 9999 gems of the case before it, so plenty of currency does not stand in for a
    // missing key. The bulk price is 2500, which makes 2499 one short.
    const std::vector<Case> cases = {
        {"currency short by one gem", [] { SetCurrency(ResourceType::Gem, 9); },
         [](ShopManager& s, auto& i, auto& r) { return s.TryBuyShopItemWithCurrency(ItemId::ShopCoinPack1, i, r); }},
        {"an item bought with keys offered for currency", [] { SetCurrency(ResourceType::Gem, 9999); },
         [](ShopManager& s, auto& i, auto& r) { return s.TryBuyShopItemWithCurrency(ItemId::SupplyChest, i, r); }},
        {"no gold key", [] {}, [](ShopManager& s, auto& i, auto& r) { return s.TryBuyShopItemWithItem(ItemId::SpecialChest, i, r); }},
        {"a bulk of another size", [] { SetCurrency(ResourceType::Gem, 9999); },
         [](ShopManager& s, auto& i, auto& r) { return s.TryBuyShopItemWithDiscount(ItemId::LegendaryChest, 5, i, r); }},
        {"a bulk one gem short", [] { SetCurrency(ResourceType::Gem, 2499); },
         [](ShopManager& s, auto& i, auto& r) { return s.TryBuyShopItemWithDiscount(ItemId::LegendaryChest, 10, i, r); }},
        {"a bulk of an item without a bulk price", [] { SetCurrency(ResourceType::Gem, 9999); },
         [](ShopManager& s, auto& i, auto& r) { return s.TryBuyShopItemWithDiscount(ItemId::ShopCoinPack1, 10, i, r); }},
        {"a deal of a slot without one", [] { SetCurrency(ResourceType::Coin, 99999); },
         [](ShopManager& s, auto& i, auto& r) { return s.TryBuyDailyShopItem(17, i, r); }},
    };
    for (const Case& c : cases) {
        c.setUp();
        // Taken after setUp, so the wallet change that prepares the case is not mistaken for a
        // change made by the purchase.
        const std::string before = SavedText();
        affordability = 0;
        granted.clear();
        // Filled beforehand, because pointers that were null from the start could not show that
        // the refused call clears them.
        items = std::make_shared<std::vector<ItemAndCount>>();
        resources = std::make_shared<ResourceContainer>();
        EXPECT_FALSE(c.buy(*shop, items, resources)) << c.name;
        EXPECT_FALSE(items) << c.name;
        EXPECT_FALSE(resources) << c.name;
        EXPECT_EQ(SavedText(), before) << c.name;
        EXPECT_EQ(affordability, 0) << c.name;
        EXPECT_TRUE(granted.empty()) << c.name;
    }
    EXPECT_TRUE(TvkLogged("There is no item specified for daily shop @slot [17]"));
}

TEST_F(ShopManagerTest, ContentOverridesFollowTheBuyCountAndABulkSeesOneCountThroughout) {
    // An override replaces an item's contents when its number equals the buy count before the
    // purchase. The data set's own overrides are cleared so that the ones added here decide alone.
    auto& overrides = set->ShopConfiguration->_shopItemContentOverrides;
    overrides.clear();
    overrides.push_back({ItemId::LegendaryChest, 0, {ItemAndCount(ItemId::GoldKey, 1)}});
    overrides.push_back({ItemId::LegendaryChest, 1, {ItemAndCount(ItemId::SilverKey, 2)}});
    StartShop();
    SetCurrency(ResourceType::Gem, 280 * 3 + 2500);
    const int keys = Inventory().GetItemAmount(ItemId::SilverKey);

    // First chest: the buy count is 0, so the override for 0 gives a gold key. The second finds a
    // count of 1 and gives two silver keys.
    ASSERT_TRUE(shop->TryBuyShopItemWithCurrency(ItemId::LegendaryChest, items, resources));
    EXPECT_EQ(*items, std::vector<ItemAndCount>{ItemAndCount(ItemId::GoldKey, 1)});
    ASSERT_TRUE(shop->TryBuyShopItemWithCurrency(ItemId::LegendaryChest, items, resources));
    EXPECT_EQ(*items, std::vector<ItemAndCount>{ItemAndCount(ItemId::SilverKey, 2)});
    EXPECT_EQ(Inventory().GetItemAmount(ItemId::SilverKey), keys + 2);
    // The count is now 2 and no override is listed for it, so the chest falls back to its own
    // contents and draws from its tables.
    ASSERT_TRUE(shop->TryBuyShopItemWithCurrency(ItemId::LegendaryChest, items, resources));
    // The chest's own contents: a card and three bundles of fragments.
    ASSERT_EQ(items->size(), 4u);
    EXPECT_TRUE(IsTowerCard((*items)[0].ItemId));
    EXPECT_EQ(PlayerData().GetShopItemBuyCount(ItemId::LegendaryChest), 3);
}

TEST_F(ShopManagerTest, ABulkPaysOncePerBulkAndEveryGrantSeesTheCountBeforeIt) {
    auto& overrides = set->ShopConfiguration->_shopItemContentOverrides;
    overrides.clear();
    // The override exists for count 0 alone. If the count rose between the chests of a bulk, the
    // second would find 1 and draw normal contents, so ten gold keys prove that the whole bulk is
    // judged by the count before it.
    overrides.push_back({ItemId::LegendaryChest, 0, {ItemAndCount(ItemId::GoldKey, 1)}});
    StartShop();
    SetCurrency(ResourceType::Gem, 2600);
    const int writes = SaveWrites();
    ASSERT_TRUE(shop->TryBuyShopItemWithDiscount(ItemId::LegendaryChest, 10, items, resources));
    // The bulk price of 2500 is paid once: 2600 - 2500 = 100. Ten chests at the single price of
    // 280 would cost 2800, more than the player has.
    EXPECT_EQ(Gems(), 100);
    // The grants are listed one after another, not merged into a single entry of ten keys.
    EXPECT_EQ(*items, std::vector<ItemAndCount>(10, ItemAndCount(ItemId::GoldKey, 1)));
    EXPECT_EQ(Inventory().GetItemAmount(ItemId::GoldKey), 10);
    EXPECT_EQ(PlayerData().GetShopItemBuyCount(ItemId::LegendaryChest), 10);
    // The grant event comes once per chest, while the affordability event and the save come once
    // for the whole bulk.
    EXPECT_EQ(granted.size(), 10u);
    EXPECT_EQ(affordability, 1);
    EXPECT_EQ(SaveWrites(), writes + 1);
}

TEST_F(ShopManagerTest, DropTablesDrawOnceForAnItemAndOnceForCurrency) {
    // The fragment bundle's table without item chances gives coins only.
    EditDropTable(ItemId("RandomTowerFragmentItemDropTable")).ItemChances = {};
    StartShop();
    SetCurrency(ResourceType::Coin, 400);
    ASSERT_TRUE(shop->TryBuyShopItemWithCurrency(ItemId("RandomTowerFragmentShopItem"), items, resources));
    // A table with no item chances at all simply yields no item. That differs from a table whose
    // entries are all closed to the player, which makes the draw throw.
    EXPECT_TRUE(items->empty());
    ASSERT_EQ(resources->Count(), 1u);
    EXPECT_GT((*resources)[ResourceType::Coin], 0);
    // The bundle costs exactly the 400 coins the player had, so what is left is the drawn amount
    // and nothing else.
    EXPECT_EQ(Coins(), (*resources)[ResourceType::Coin]);
}

TEST_F(ShopManagerTest, TowerCardsOfALaterChapterAreNotDrawnUntilItIsReached) {
    // The rocket launcher opens with chapter 1 (Forest); weighted far above the catapult.
    EditDropTable(ItemId("RandomT1TowerItemDropTable")).ItemChances =
        Bag<ItemAndCount>({{ItemAndCount(ItemId("RocketTowerT1"), 1), 100.0f}, {ItemAndCount(ItemId::CatapultTowerT1, 1), 0.5f}});
    StartShop();
    const ItemDropTable& table = Config().ItemConfiguration->GetDropTableSpecification(ItemId("RandomT1TowerItemDropTable"));
    // With weights of 100 to 0.5 an unfiltered draw would give the rocket about 199 times in 200.
    // Thirty catapults in a row therefore show that the closed card is left out before the weights
    // are applied.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(shop->GetItemFromDropTable(table).ItemId, ItemId::CatapultTowerT1);
    // Progress changes on the running shop and the same table is drawn from again, so what is open
    // has to be judged at the moment of the draw, not once at the start.
    PlayerData().SetProgressOfLevel("Forest", 1);
    int rockets = 0;
    for (int i = 0; i < 30; ++i) rockets += shop->GetItemFromDropTable(table).ItemId == ItemId("RocketTowerT1");
    // About 30 * 100 / 100.5, or nearly 30, rockets are expected. The bound of 20 leaves wide room
    // for chance.
    EXPECT_GT(rockets, 20);
}

TEST_F(ShopManagerTest, FragmentsAreDrawnOnlyForTowersThePlayerOwnsOrIsGivenInTheSameGrant) {
    StartShop();
    const ItemDropTable& fragments = Config().ItemConfiguration->GetDropTableSpecification(ItemId("RandomTowerFragmentItemDropTable"));
    // Repeated because a single draw could land on an owned tower by luck.
    for (int i = 0; i < 40; ++i) {
        const BuildingId& tower = Config().BuildingConfiguration->GetTowerOfFragment(shop->GetItemFromDropTable(fragments).ItemId);
        EXPECT_TRUE(tower == BuildingId::MachineGunTower || tower == BuildingId::CatapultTower) << tower.ToString();
    }

    // Without any tower card no fragment can be given: the draw gives up with the table's name.
    RemoveAllTowerCards();
    // A try block in place of EXPECT_THROW, so that the text can be compared as well. Reaching the
    // line after the draw is itself a failure.
    try {
        shop->GetItemFromDropTable(fragments);
        ADD_FAILURE() << "expected the draw to give up";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "RandomTowerFragmentItemDropTable does not contains any item which player can acquire @chapter:0");
    }
}

TEST_F(ShopManagerTest, ACardGivenEarlierInTheSameGrantOpensItsFragments) {
    set->ShopConfiguration->_shopItemContentOverrides = {
        {ItemId::LegendaryChest, 0, {ItemAndCount(ItemId::CatapultTowerT1, 1), ItemAndCount(ItemId("RandomTowerFragmentItemDropTable"), 1)}}};
    // The table is narrowed to catapult fragments, so its draw either gives exactly these five or
    // throws.
    EditDropTable(ItemId("RandomTowerFragmentItemDropTable")).ItemChances =
        Bag<ItemAndCount>({{ItemAndCount(ItemId("CatapultTowerFragment"), 5), 10.0f}});
    StartShop();
    RemoveAllTowerCards();
    SetCurrency(ResourceType::Gem, 280);
    // The player owns no tower card when paying. The catapult card comes first in the contents,
    // and the fragment draw after it has to count that card although it was not owned before the
    // purchase; otherwise the table would have nothing to offer and the call would throw.
    ASSERT_TRUE(shop->TryBuyShopItemWithCurrency(ItemId::LegendaryChest, items, resources));
    EXPECT_EQ(*items, (std::vector<ItemAndCount>{ItemAndCount(ItemId::CatapultTowerT1, 1), ItemAndCount(ItemId("CatapultTowerFragment"), 5)}));
}

TEST_F(ShopManagerTest, AGrantThatCannotBeGivenTakesNoPaymentEvenInTheMiddleOfABulk) {
    // Every chest draws a catapult card and then machine-gun fragments, which a player
    // without a machine gun cannot be given.
    set->ShopConfiguration->_shopItemContentOverrides.clear();
    EditDropTable(ItemId("RandomT2T3T4TowerItemDropTable")).ItemChances = Bag<ItemAndCount>({{ItemAndCount(ItemId("CatapultTowerT2"), 1), 10.0f}});
    EditDropTable(ItemId("RandomTowerFragmentItemDropTable")).ItemChances =
        Bag<ItemAndCount>({{ItemAndCount(ItemId("MachineGunTowerFragment"), 5), 10.0f}});
    StartShop();
    RemoveAllTowerCards();
    // Enough for the bulk at 2500, the single chest at 280 and the coin bundle at 400, so a lack
    // of money cannot be what stops any of them.
    SetCurrency(ResourceType::Gem, 5000);
    SetCurrency(ResourceType::Coin, 5000);
    const std::string before = SavedText();
    // A grant that cannot be drawn throws, unlike a purchase the player cannot pay for, which
    // returns false. The card is drawn before the fragments fail, so nothing may be paid or handed
    // over until the draws have succeeded.
    EXPECT_THROW(shop->TryBuyShopItemWithDiscount(ItemId::LegendaryChest, 10, items, resources), std::runtime_error);
    EXPECT_THROW(shop->TryBuyShopItemWithCurrency(ItemId::LegendaryChest, items, resources), std::runtime_error);
    // The fragment bundle is paid in coins, which covers the second currency and a grant that
    // fails on its very first draw.
    EXPECT_THROW(shop->TryBuyShopItemWithCurrency(ItemId("RandomTowerFragmentShopItem"), items, resources), std::runtime_error);
    EXPECT_EQ(SavedText(), before);
    EXPECT_EQ(Gems(), 5000);
    EXPECT_EQ(Coins(), 5000);
    // Still empty, so the catapult card drawn ahead of the failing fragments was not left in the
    // inventory.
    EXPECT_TRUE(Inventory().GetOwnedTowerItems().empty());
    EXPECT_EQ(PlayerData().GetShopItemBuyCount(ItemId::LegendaryChest), 0);
    EXPECT_EQ(affordability, 0);
    EXPECT_TRUE(granted.empty());
}

TEST_F(ShopManagerTest, DailyFreeAndRewardedClaimsGrantAndCountTheDay) {
    StartShop();
    // The coin pack: one free claim and two rewarded ones a day.
    EXPECT_TRUE(shop->CanBePurchasedDailyFree(ItemId::ShopCoinPack1));
    EXPECT_EQ(shop->GetRemainingFreeClaimStockOf(ItemId::ShopCoinPack1), 1);
    // A free claim gives the 500 coins and takes no gems, and it counts both as a used claim and
    // as a purchase in the buy count.
    shop->BuyWithDailyFreeStock(ItemId::ShopCoinPack1);
    EXPECT_EQ(Coins(), 800);
    EXPECT_EQ(Gems(), 20);
    EXPECT_EQ(shop->GetRemainingFreeClaimStockOf(ItemId::ShopCoinPack1), 0);
    EXPECT_EQ(PlayerData().GetShopItemBuyCount(ItemId::ShopCoinPack1), 1);
    EXPECT_EQ(affordability, 1);

    EXPECT_EQ(shop->GetRemainingAdStockOf(ItemId("RewardedEnergyPack")), 3);
    SetCurrency(ResourceType::Energy, 30);
    shop->OnRewardedAdWatchedFor(ItemId("RewardedEnergyPack"), items, resources);
    // Energy bought beyond the maximum stays.
    EXPECT_EQ(Wallet()[ResourceType::Energy], 35);
    EXPECT_EQ(*resources, (ResourceContainer{Resource(ResourceType::Energy, 5)}));
    EXPECT_EQ(shop->GetRemainingAdStockOf(ItemId("RewardedEnergyPack")), 2);
    // A rewarded claim uses up the day's stock but leaves the buy count alone, unlike the free
    // claim above. Content overrides go by that count.
    EXPECT_EQ(PlayerData().GetShopItemBuyCount(ItemId("RewardedEnergyPack")), 0);
    // One for the free claim and one for the rewarded one; setting the energy directly raised
    // nothing.
    EXPECT_EQ(affordability, 2);

    // An item without such claims answers 0 and says so.
    EXPECT_FALSE(shop->CanBePurchasedDailyFree(ItemId("GemsEnergyPack")));
    EXPECT_EQ(shop->GetRemainingFreeClaimStockOf(ItemId("GemsEnergyPack")), 0);
    EXPECT_TRUE(TvkLogged("GemsEnergyPack cannot be purchased daily free!"));
    EXPECT_EQ(shop->GetRemainingAdStockOf(ItemId("GemsEnergyPack")), 0);
    EXPECT_TRUE(TvkLogged("GemsEnergyPack cannot be purchased with rewarded ad!"));
}

TEST_F(ShopManagerTest, TheBadgeShowsWhileAFreeOrRewardedClaimIsLeft) {
    StartShop();
    EXPECT_TRUE(shop->AnyFreeOrRewardedStockAvailable());
    // Use up every free and rewarded claim of the shown groups and of the deals.
    for (const ShopGroupSpecification& group : Config().ShopConfiguration->AllShopGroups()) {
        for (const ShopItem& listed : group.ShopItems) {
            const ShopItemSpecification& item = Config().ItemConfiguration->GetShopItemSpecification(listed.ItemId);
            // A new player has used no claims yet, so adding as many uses as the day's stock
            // brings the remainder to 0.
            for (int i = 0; i < item.DailyFreeInfo.DailyStock; ++i) PlayerData().AddUsedFreeClaimStock(listed.ItemId);
            for (int i = 0; i < item.RewardedAdInfo.DailyStock; ++i) PlayerData().AddUsedRewardedAdStock(listed.ItemId);
        }
    }
    for (const DailyShopItemData& deal : shop->GetDailyShopItems()) {
        const ShopItemSpecification& item = Config().ItemConfiguration->GetShopItemSpecification(deal.ItemAndCount.ItemId);
        // Loops on the used amount instead of counting from 0, since a deal's item may also be
        // listed in a group and be used up already.
        while (PlayerData().GetUsedRewardedAdStock(deal.ItemAndCount.ItemId) < item.RewardedAdInfo.DailyStock) {
            PlayerData().AddUsedRewardedAdStock(deal.ItemAndCount.ItemId);
        }
    }
    EXPECT_FALSE(shop->AnyFreeOrRewardedStockAvailable());
    // The next UTC day brings them back.
    SetClock(Midnight + Day);
    shop->TryResetDailyStocks();
    EXPECT_TRUE(shop->AnyFreeOrRewardedStockAvailable());
}

} // namespace
