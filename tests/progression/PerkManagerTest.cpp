/*
 * Checks the buying of perks against the shipped configuration, from the rules that allow a
 * purchase to the payment, the save, the analytics event and the stats of the battle. SetUp
 * launches the game with the perk manager and keeps a pointer to it. The tests then set the
 * player's currencies, try a purchase and compare the wallet, the saved data and the raised events
 * with what was there before. A test that launches a second time asks PerkManager::Instance()
 * again, because the kept pointer was taken from the first launch.
 */
#include "ProgressionFixture.h"

#include "data/stats/BattleStatsController.h"
#include "engine/Object.h"
#include "progression/perks/PerkManager.h"
#include "services/analytics/TvkAnalyticsController.h"

using namespace varnok;
using progressiontest::ProgressionTest;

namespace {

class PerkManagerTest : public ProgressionTest {
protected:
    // The base set-up has to come before Launch. If the manager is missing, the failed assertion
    // here keeps the test body from running with a null pointer.
    void SetUp() override {
        ProgressionTest::SetUp();
        Launch({"PerkManager"});
        perks = PerkManager::Instance();
        ASSERT_NE(perks, nullptr);
    }
    PerkManager* perks = nullptr;
};

// The shipped left column starts TowerAttackDamage1 (150 coins, no prerequisite) and goes on
// with BaseBuildingHealth1 (200 coins) after it; a new player holds 300 coins.
TEST_F(PerkManagerTest, APerkNeedsItsPrerequisiteAndItsPrice) {
    // The later steps rest on this exact sum: 300 - 150 leaves 150, which is less than the 200 of
    // the next perk. A richer start would make that perk affordable at once.
    ASSERT_EQ(Coins(), 300);
    EXPECT_TRUE(perks->IsPreRequisitesSatisfied(PerkId::TowerAttackDamage1));
    EXPECT_TRUE(perks->CanBeUnlocked(PerkId::TowerAttackDamage1));
    EXPECT_FALSE(perks->IsPreRequisitesSatisfied(PerkId::BaseBuildingHealth1));
    // The 300 coins would cover the price of 200, so it is the missing prerequisite alone that
    // refuses it.
    EXPECT_FALSE(perks->CanBeUnlocked(PerkId::BaseBuildingHealth1));
    EXPECT_FALSE(perks->AtLeastOnePerkUnlocked());

    EXPECT_TRUE(perks->TryUnlockPerk(PerkId::TowerAttackDamage1));
    EXPECT_EQ(Coins(), 150);
    EXPECT_TRUE(perks->IsUnlocked(PerkId::TowerAttackDamage1));
    EXPECT_TRUE(perks->AtLeastOnePerkUnlocked());
    // Owned perks are not bought twice.
    EXPECT_FALSE(perks->CanBeUnlocked(PerkId::TowerAttackDamage1));
    // The next one is open now, but 150 coins do not pay 200.
    EXPECT_TRUE(perks->IsPreRequisitesSatisfied(PerkId::BaseBuildingHealth1));
    EXPECT_FALSE(perks->CanBeUnlocked(PerkId::BaseBuildingHealth1));
    // Exactly the price, which is enough: the balance need not exceed it.
    SetCurrency(ResourceType::Coin, 200);
    EXPECT_TRUE(perks->CanBeUnlocked(PerkId::BaseBuildingHealth1));
}

TEST_F(PerkManagerTest, ARefusedPurchaseChangesNothing) {
    int tutorialRaised = 0;
    // The event is static and outlives the test, while the handler writes to a local counter. The
    // connection is declared after the counter and so goes away before it.
    engine::ScopedConnection c = PerkManager::PerkPurchasedForTutorial.Subscribe([&] { ++tutorialRaised; });
    const std::string before = SavedText();
    EXPECT_FALSE(perks->TryUnlockPerk(PerkId::BaseBuildingHealth1)); // prerequisite missing
    SetCurrency(ResourceType::Coin, 149);
    // Taken anew, because setting the coins changes the save as well. The later check that the two
    // texts differ shows that SavedText() does notice a change, which gives the equality its
    // meaning.
    const std::string poorer = SavedText();
    EXPECT_FALSE(perks->TryUnlockPerk(PerkId::TowerAttackDamage1)); // one coin short
    EXPECT_EQ(SavedText(), poorer);
    EXPECT_NE(before, poorer);
    EXPECT_EQ(Coins(), 149);
    EXPECT_EQ(tutorialRaised, 0);
    EXPECT_FALSE(perks->AtLeastOnePerkUnlocked());
}

TEST_F(PerkManagerTest, ThePerkAndItsPaymentAreSavedInOneWriteAndTheNextLaunchHasThem) {
    int tutorialRaised = 0;
    engine::ScopedConnection c = PerkManager::PerkPurchasedForTutorial.Subscribe([&] { ++tutorialRaised; });
    // The launch may have written already, so only the difference counts. With two writes, a stop
    // between them could leave a save that has the perk without its payment, or the reverse.
    const int writesBefore = SaveWrites();
    ASSERT_TRUE(perks->TryUnlockPerk(PerkId::TowerAttackDamage1));
    EXPECT_EQ(SaveWrites(), writesBefore + 1);
    EXPECT_EQ(tutorialRaised, 1);
    // Looks at the stored data and not at the running manager: the perk is listed and 300 - 150 =
    // 150 coins remain.
    auto saved = Saved();
    EXPECT_EQ(saved->UnlockedPerks, std::vector<PerkId>{PerkId::TowerAttackDamage1});
    EXPECT_EQ(saved->Inventory.Currencies()[ResourceType::Coin], 150);

    Launch({"PerkManager"});
    EXPECT_TRUE(PerkManager::Instance()->IsUnlocked(PerkId::TowerAttackDamage1));
    EXPECT_EQ(Coins(), 150);
}

TEST_F(PerkManagerTest, TheBadgeFollowsTheNextAffordablePerk) {
    // Both currencies must be emptied, since perks are sold for either; the 300 starting coins
    // alone would make TowerAttackDamage1 affordable.
    SetCurrency(ResourceType::Coin, 0);
    SetCurrency(ResourceType::Gem, 0);
    EXPECT_FALSE(perks->IsThereAnyUnlockablePerk());
    SetCurrency(ResourceType::Gem, 10); // TowerAttackRange1 heads the right column for 10 gems
    EXPECT_TRUE(perks->IsThereAnyUnlockablePerk());
    ASSERT_TRUE(perks->TryUnlockPerk(PerkId::TowerAttackRange1));
    // The purchase used up the 10 gems, so there is again nothing the player can pay for.
    EXPECT_FALSE(perks->IsThereAnyUnlockablePerk());
}

TEST_F(PerkManagerTest, APerkTheConfigurationLacksIsTheConfigurationsError) {
    // Empties the perk list after the launch, so the lookup for the id finds no entry.
    set->PerkConfiguration->_perks.clear();
    EXPECT_THROW(
        {
            try {
                perks->CanBeUnlocked(PerkId::CardFourth);
            } catch (const std::invalid_argument& e) {
                // The text is checked in an inner catch because EXPECT_THROW looks only at the
                // type. Without the rethrow it would see no exception and fail.
                EXPECT_STREQ(e.what(), "No entry for PerkId [CardFourth] in [_perks]");
                throw;
            }
        },
        std::invalid_argument);
}

TEST_F(PerkManagerTest, TheAnalyticsEventNamesTheLatestProgressAndIsSentWithoutAnyToo) {
    TvkAnalyticsController::Instance()->Initialize();
    PlayerData().SetProgressOfLevel("Forest", 12);
    ASSERT_TRUE(perks->TryUnlockPerk(PerkId::TowerAttackDamage1));
    const auto& sent = progressionService->Journal().Records();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["design"], "Upgrade:Perk:TowerAttackDamage1");
    EXPECT_EQ(sent[0]["value"], -99999.0);
    EXPECT_EQ(sent[0]["fields"], nlohmann::json::parse(R"({"Forest":12})"));

    // A save without any level progress: the perk is bought and the event still goes out.
    auto edited = Saved();
    edited->LevelProgresses.clear();
    // Must be written before the launch that is to read it. Only the level progress was removed,
    // so TowerAttackDamage1 is still owned and BaseBuildingHealth1 has its prerequisite.
    engine::Preferences::Store().SetString("PlayerData", edited->ToJsonText());
    Launch({"PerkManager"});
    TvkAnalyticsController::Instance()->Initialize();
    SetCurrency(ResourceType::Coin, 1000);
    ASSERT_TRUE(PerkManager::Instance()->TryUnlockPerk(PerkId::BaseBuildingHealth1));
    EXPECT_TRUE(PerkManager::Instance()->IsUnlocked(PerkId::BaseBuildingHealth1));
    // 1000 - 200 = 800: the perk was paid for once.
    EXPECT_EQ(Coins(), 800);
    const auto& later = progressionService->Journal().Records();
    ASSERT_FALSE(later.empty());
    // Only the last record is compared, so other records may come before it.
    EXPECT_EQ(later.back()["design"], "Upgrade:Perk:BaseBuildingHealth1");
}

// The battle reads what the perk manager bought: the card perk by its id, the stat perks
// through the battle's stat totals.
TEST_F(PerkManagerTest, BoughtPerksReachTheBattle) {
    // Far more than the prices need, so a refusal below comes from a prerequisite and not from the
    // wallet.
    SetCurrency(ResourceType::Coin, 10000);
    SetCurrency(ResourceType::Gem, 10000);
    ASSERT_TRUE(perks->TryUnlockPerk(PerkId::TowerAttackDamage1));
    ASSERT_TRUE(perks->TryUnlockPerk(PerkId::BaseBuildingHealth1));
    ASSERT_TRUE(perks->TryUnlockPerk(PerkId::TowerAttackDamage2));
    // The order matters: the purchases are made one after another, and each must find its
    // prerequisite already owned.
    const std::vector<PerkId> rightColumn{PerkId::TowerAttackRange1, PerkId::MonsterCoinDrop1, PerkId::CardStarter,
                                          PerkId::TowerAttackRange2, PerkId::CriticalChance1, PerkId::TowerAttackRange3,
                                          PerkId::CardReRoll, PerkId::MonsterCoinDrop2, PerkId::TowerAttackRange4,
                                          PerkId::CriticalChance2, PerkId::TowerAttackRange5};
    // Refused before the column is bought and accepted after it, with no money added in between.
    EXPECT_FALSE(perks->CanBeUnlocked(PerkId::CardFourth));
    for (const PerkId& id : rightColumn) ASSERT_TRUE(perks->TryUnlockPerk(id)) << id.ToString();
    ASSERT_TRUE(perks->TryUnlockPerk(PerkId::CardFourth));
    EXPECT_TRUE(perks->IsUnlocked(PerkId::CardFourth));

    // Launch was asked only for the perk manager, so the stats system is created and initialised
    // by hand, after the purchases it has to take into account.
    auto* stats = engine::Object::Create("BattleStatsController", GameSystemManager::SelfObject())->AddComponent<BattleStatsController>();
    GameSystemManager::InitializeSystem(*stats);
    // Bonuses of the same stat add up: the two attack damage perks give 8 together, and the five
    // range perks give 10.
    EXPECT_FLOAT_EQ(stats->GetBonusStatValue(StatId("TowerAttackDamage")), 8.0f);
    EXPECT_FLOAT_EQ(stats->GetBonusStatValue(StatId("BaseBuildingHealthPercentage")), 5.0f);
    EXPECT_FLOAT_EQ(stats->GetBonusStatValue(StatId("TowerAttackRange")), 10.0f);
}

} // namespace
