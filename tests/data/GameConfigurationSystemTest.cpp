/*
 * Starts real game systems through the normal startup path and checks that player data, battle
 * stats and shop offers agree with the shipped configuration. Boot picks the systems that run, and
 * SwitchToBattle then moves to the game scene where a test needs the battle systems. Anything the
 * startup reads, such as a stored save, has to be in the preferences before Boot. Expected values
 * are mostly taken from the configuration itself, so balance changes seldom break a test.
 */
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "data/stats/BattleStatsController.h"
#include "data/stats/StatArrayExtensions.h"
#include "support/GameTestFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

using namespace varnok;

namespace {

// The game's own always-on systems, started the way the game starts them.
class GameConfigurationSystemTest : public testsupport::GameTestFixture {
protected:
    // Replaces the lists of systems, then loads the menu scene, then runs the startup. The
    // override comes first so that the startup works with the short lists given here; the middle
    // list stays empty. The second parameter names the systems meant for the battle scene.
    void Boot(std::vector<std::string> alwaysOn, std::vector<std::string> game = {}) {
        GameSystemManager::SetConfigurationOverride(GameSystemConfiguration::FromLists(std::move(alwaysOn), {}, std::move(game)));
        engine::World::Get().Scenes().LoadScene("MainMenu");
        varnok::GameStartup::OnInitialize();
    }
    // LoadGameScene does not finish the switch by itself, so frames are run until SwitchRunning
    // turns false. Callers assert the result before they touch battle systems.
    bool SwitchToBattle() {
        CustomSceneManager::LoadGameScene();
        return FramesUntil([] { return !CustomSceneManager::SwitchRunning(); });
    }
    // Parses the new player template into editable JSON, so that a test can alter one member and
    // store the rest unchanged.
    static nlohmann::json StartingRecord() {
        std::ifstream in(std::string(VARNOK_SOURCE_ASSETS_DIR) + "/NewPlayerDataTemplate.json");
        return nlohmann::json::parse(in);
    }
};

} // namespace

TEST_F(GameConfigurationSystemTest, ThePlayerDataTakesItsItemsAndWorldsFromTheConfiguration) {
    Boot({"GameConfiguration", "PlayerDataController"});
    PlayerDataController* playerData = PlayerDataController::Instance();
    ASSERT_TRUE(playerData && playerData->HasPlayerData());
    const auto& configuration = PlayerDataController::Configuration();
    ASSERT_NE(configuration, nullptr);
    // Compares whole lists, so the order of the level names has to match as well as the names.
    EXPECT_EQ(configuration->GetLevelNames(), GameConfiguration::Current().LevelConfiguration().GetAllLevelNames());
    EXPECT_EQ(configuration->GetChapterNumberOfWorld("Desert"), 3);
    EXPECT_THROW(configuration->GetChapterNumberOfWorld("Atlantis"), std::invalid_argument);
    EXPECT_TRUE(configuration->IsTowerItem(ItemId::IceTowerT3));
    EXPECT_FALSE(configuration->IsTowerItem(ItemId::IceTowerFragment));
    EXPECT_TRUE(configuration->IsTowerFragment(ItemId::IceTowerFragment));
    // An item the configuration lacks is an error rather than a non-stackable item, so a mistyped
    // id shows up at once.
    EXPECT_THROW(configuration->IsStackable(ItemId("IceTowerT9")), std::out_of_range);

    // Fragments and keys stack, tower cards do not.
    PlayerInventory& inventory = playerData->Inventory();
    // Adding to a stackable item returns the instance id of the existing stack: 4 and then 6
    // fragments end up as one entry of 10.
    const uint64_t first = inventory.AddItem(ItemId::IceTowerFragment, 4, 1);
    EXPECT_EQ(inventory.AddItem(ItemId::IceTowerFragment, 6, 1), first);
    EXPECT_EQ(inventory.GetItemAmount(ItemId::IceTowerFragment), 10);
    // Tower cards get an instance id of their own per card, so adding the same card twice must
    // give two different ids.
    EXPECT_NE(inventory.AddItem(ItemId::IceTowerT1, 1, 1), inventory.AddItem(ItemId::IceTowerT1, 1, 1));

    // Progress in the third chapter counts as that chapter for the drop tables.
    playerData->SetProgressOfLevel("Desert", 12);
    // Desert belongs to chapter 3, so a progress record there is enough to make 3 the highest
    // chapter, although this test recorded nothing for the chapters between.
    EXPECT_EQ(playerData->GetMaxAchievedChapterNumber(), 3);
}

TEST_F(GameConfigurationSystemTest, TheStartingRecordFitsTheConfiguredGame) {
    Boot({"GameConfiguration", "PlayerDataController"});
    const GameConfiguration& configuration = GameConfiguration::Current();
    PlayerDataController* playerData = PlayerDataController::Instance();
    ASSERT_TRUE(playerData && playerData->HasPlayerData());
    const ItemConfiguration& items = configuration.ItemConfiguration();

    // The first launch plays the tutorial, which has a progress record to improve on.
    const std::string tutorial = configuration.LevelConfiguration().GetTutorialLevel().LevelName;
    EXPECT_EQ(playerData->GetSelectedWorldToPlay(), tutorial);
    // Starts at -1 so that the 0 expected below can only have been written by the call.
    int reached = -1;
    EXPECT_TRUE(playerData->TryGetProgressOfLevel(tutorial, reached));
    EXPECT_EQ(reached, 0);

    // Every item is a configured one; the deck holds a tower card.
    PlayerInventory& inventory = playerData->Inventory();
    // Looks up owned tower cards in the item configuration; a null result would mean the template
    // names a card the game does not have.
    for (const auto* item : inventory.GetOwnedTowerItems()) EXPECT_NE(items.FindItem(item->ItemId()), nullptr);
    ASSERT_FALSE(playerData->GetSelectedDeck().empty());
    // The deck stores instance ids, not item ids. The inventory translates the instance into an
    // item, and the item's specification then names the tower it builds.
    const ItemId deckCard = inventory.GetItemIdOf(playerData->GetSelectedDeck()[0].ItemInstanceId);
    EXPECT_EQ(items.GetSpecificationOfItem<TowerItemSpecification>(deckCard).RelatedTower, BuildingId::MachineGunTower);

    // The menu lessons: buy the first perk, then lift the deck card to level 2, open the crate
    // bought with the silver key, and put a second tower into the deck.
    ResourceContainer& wallet = inventory.Currencies();
    const PerkSpecification& firstPerk =
        configuration.PerkConfiguration().GetSpecificationOf(configuration.PerkConfiguration().GetFirstLeftColumnPerk());
    // The perk is really paid for, so the upgrade check below sees the wallet as it is after that
    // purchase. Checking both prices against the full wallet would miss a template that can afford
    // either one but not both.
    ASSERT_TRUE(wallet.HasEnough(firstPerk.UnlockCost));
    wallet.SubtractUnsafe(firstPerk.UnlockCost);
    // Level 1 is the level the card is at, so this is the price of going to level 2. It has two
    // parts: a number of the tower's fragments, counted in the inventory, and a currency cost,
    // taken from the wallet.
    const auto [fragments, cost] = items.GetUpgradeCostOfLevel(1);
    EXPECT_TRUE(wallet.HasEnough(cost));
    const ItemId fragment = configuration.BuildingConfiguration().GetSpecificationOfTower(BuildingId::MachineGunTower).RelatedFragment;
    EXPECT_GE(inventory.GetItemAmount(fragment), fragments);
    // This offer is priced in an item instead of a currency, so its Cost is an item id whose
    // amount is looked up in the inventory.
    const auto& crate = items.GetShopItemSpecification<PurchasableWithItemItem>(
        configuration.ShopConfiguration().GetSpecificationOfGroup(ShopGroupId::SupplyCrates).ShopItems[0].ItemId);
    EXPECT_GT(inventory.GetItemAmount(crate.Cost), 0);
    EXPECT_GE(inventory.GetOwnedTowerItems().size(), 2u);
    // Energy for the first campaign level.
    EXPECT_GE(wallet[ResourceType::Energy], configuration.LevelConfiguration().RequiredEnergyToStartCampaignLevel);
}

TEST_F(GameConfigurationSystemTest, TheBattleStartsWithTheBonusesOfTheUnlockedPerksAndSkipsOnesItDoesNotKnow) {
    nlohmann::json save = StartingRecord();
    // Three perks the game has and one it does not. The unknown one sits in the middle of the
    // list, so the perks after it must still be read.
    save["unlockedPerks"] = nlohmann::json::array(
        {{{"value", "TowerAttackDamage1"}}, {{"value", "TowerAttackDamage12"}}, {{"value", "BaseBuildingHealth1"}}, {{"value", "TowerAttackDamage2"}}});
    // Both preferences have to be stored before Boot, because the player data is loaded during
    // startup. Written later, they would come too late for this test.
    engine::Preferences::Store().SetString("PlayerData", save.dump());
    engine::Preferences::Store().SetInt("IsFreshSave", 0);
    Boot({"GameConfiguration", "PlayerDataController"}, {"BattleStatsController"});
    ASSERT_TRUE(SwitchToBattle());

    BattleStatsController* stats = BattleStatsController::Instance();
    ASSERT_NE(stats, nullptr);
    const PerkConfiguration& perks = GameConfiguration::Current().PerkConfiguration();
    const PerkSpecification& damage1 = perks.GetSpecificationOf(PerkId::TowerAttackDamage1);
    const PerkSpecification& damage2 = perks.GetSpecificationOf(PerkId::TowerAttackDamage2);
    const PerkSpecification& health1 = perks.GetSpecificationOf(PerkId::BaseBuildingHealth1);
    // Both damage perks raise the same stat, so their values add up, while the health perk stands
    // alone. A bonus lost along with the unknown perk would show in one of these two sums.
    EXPECT_FLOAT_EQ(stats->GetBonusStatValue(damage1.StatId), damage1.StatValue + damage2.StatValue);
    EXPECT_FLOAT_EQ(stats->GetBonusStatValue(health1.StatId), health1.StatValue);
    EXPECT_FALSE(log.Contains("Initialization of BattleStatsController failed"));
    // The perk the game does not have was left out of the save as it was read, and the log says so.
    EXPECT_TRUE(log.Contains("The saved game was mended: unlockedPerks: the game has no perk \"TowerAttackDamage12\"; it is left out."));
    // Four perks were saved and one was dropped, which leaves 3.
    EXPECT_EQ(PlayerDataController::Instance()->GetUnlockedPerks().size(), 3u);
}

TEST_F(GameConfigurationSystemTest, TheMenusShowATowerCardsStatsFromItsTierAndLevel) {
    // PlayerDataController is left out on purpose of the list: the static calculation needs just
    // the configuration, an item and a level.
    Boot({"GameConfiguration"});
    const StatConfiguration& stats = GameConfiguration::Current().StatConfiguration();
    const float base = StatArrayExtensions::GetStatOrDefault(stats.GetStatsOfTower(BuildingId::MachineGunTower), StatId::TowerAttackDamage).Value;
    const float perLevel = stats.GetBonusStatIncreasePerLevel(BuildingId::MachineGunTower, StatId::TowerAttackDamage).Value;
    // With a per-level value of 0 the level 1 and level 5 checks below would expect the same
    // number and prove nothing.
    ASSERT_GT(perLevel, 0.0f);
    // The machine gun gathers its own damage into the tower damage: the per-level value counts twice.
    EXPECT_FLOAT_EQ(BattleStatsController::CalculateBaseStatOf(ItemId::MachineGunTowerT1, 1, StatId::TowerAttackDamage), base + 2 * perLevel);
    // Level 5 counts five per-level steps, each twice, hence 10; level 1 above counts one step
    // twice, hence 2.
    EXPECT_FLOAT_EQ(BattleStatsController::CalculateBaseStatOf(ItemId::MachineGunTowerT1, 5, StatId::TowerAttackDamage), base + 10 * perLevel);
    const float good = BattleStatsController::CalculateBaseStatOf(ItemId::MachineGunTowerT2, 1, StatId::TowerAttackDamage);
    EXPECT_GT(good, base + 2 * perLevel);
    // A key has no tower specification, so asking for its tower stat fails on the cast instead of
    // returning 0.
    EXPECT_THROW(BattleStatsController::CalculateBaseStatOf(ItemId::SilverKey, 1, StatId::TowerAttackDamage), std::bad_cast);

    // In battle the tower's tier and level come from the building manager.
    engine::Object* object = engine::Object::Create("BattleStatsController");
    auto* battle = object->AddComponent<BattleStatsController>();
    // Has to run before SetTowerDataSource below: until a source is set, the tower's tier and
    // level are unknown and the calculation throws.
    EXPECT_THROW(battle->CalculateStatOfTower(BuildingId::MachineGunTower, StatId::TowerAttackDamage), std::invalid_argument);
    BattleStatsController::SetTowerDataSource([](const BuildingId& id) { return RuntimeTowerData{id, ItemTier::Good, 1}; });
    battle->AddBonusStatValue(StatId::MGTowerAttackDamage, 20.0f);
    // Percent bonuses are summed before they are applied: 15 + 20 gives a factor of 1.35, whereas
    // multiplying them one after the other would give 1.38.
    EXPECT_FLOAT_EQ(battle->CalculateStatOfTower(BuildingId::MachineGunTower, StatId::TowerAttackDamage).FinalValue(),
                    (base + 2 * perLevel) * (1.0f + (15.0f + 20.0f) / 100.0f));
}

TEST_F(GameConfigurationSystemTest, AShopOfferWithoutALevelIsAlwaysUnlockedAndOneWithALevelOnceItHasProgress) {
    // These first checks run before Boot, with no player data started by this test: an offer
    // without a level is unlocked, and one tied to a level stays locked instead of failing.
    EXPECT_TRUE(ItemUnlockPrequisites().IsUnlocked());
    EXPECT_FALSE(ItemUnlockPrequisites("Arctic").IsUnlocked());
    Boot({"GameConfiguration", "PlayerDataController"});
    EXPECT_TRUE(ItemUnlockPrequisites("").IsUnlocked());
    EXPECT_FALSE(ItemUnlockPrequisites("Arctic").IsUnlocked());
    // Progress 0 is enough to unlock the offer. What counts is that a record for the level exists,
    // not how far the player got.
    PlayerDataController::Instance()->SetProgressOfLevel("Arctic", 0);
    EXPECT_TRUE(ItemUnlockPrequisites("Arctic").IsUnlocked());
}
