/*
 * Starts the progression systems from the shipped system lists and follows them from the menu to
 * the battle scene and back. The lists are loaded and filtered before each test, then handed to
 * Launch, which starts the systems over the fixture's save and pinned clock. The tests then check
 * which managers exist in each scene and which rules still act on the player data when the clock
 * jumps.
 */
#include "ProgressionFixture.h"

#include "core/gamesystem/CustomSceneManager.h"
#include "core/gamesystem/GameSystemConfiguration.h"
#include "progression/dailychallenge/DailyChallengeController.h"
#include "progression/energy/EnergyManager.h"
#include "progression/idle/IdleRewardManager.h"
#include "progression/perks/PerkManager.h"
#include "progression/quests/QuestManager.h"
#include "progression/shop/ShopManager.h"
#include "progression/upgrades/UpgradeManager.h"
#include "services/mediation/DataTracker.h"

#include <algorithm>

using namespace varnok;
using progressiontest::ProgressionTest;

namespace {

// The progression systems in the places the shipped system lists give them, across a switch
// to the battle scene and back.
class ProgressionScenesTest : public ProgressionTest {
protected:
    // Launch puts GameConfiguration and PlayerDataController in front by itself, so neither
    // belongs in the filter.
    void SetUp() override {
        ProgressionTest::SetUp();
        const GameSystemConfiguration shipped = GameSystemConfiguration::Load();
        auto mine = [](const std::vector<std::string>& list) {
            static const std::vector<std::string> progression = {"PerkManager",   "ShopManager",      "DataTracker",
                                                                 "EnergyManager", "UpgradeManager",   "QuestManager",
                                                                 "IdleRewardManager", "DailyChallengeController"};
            std::vector<std::string> kept;
            // Walking the shipped list, not the set of wanted names, keeps the shipped order,
            // which the start-order check relies on.
            for (const std::string& name : list) {
                if (std::find(progression.begin(), progression.end(), name) != progression.end()) kept.push_back(name);
            }
            return kept;
        };
        alwaysOn = mine(shipped.AlwaysOnSystems());
        mainScene = mine(shipped.MainSceneSystems());
        gameScene = mine(shipped.GameSceneSystem());
    }
    bool SwitchTo(void (*load)()) {
        load();
        // Stops after 300 frames, so a switch that never ends gives false and a failed assertion
        // instead of a hanging test.
        for (int i = 0; i < 300 && CustomSceneManager::SwitchRunning(); ++i) Frames(1);
        return !CustomSceneManager::SwitchRunning();
    }
    // A missing name gives the size of the list, so an index below size() means that the name is
    // present.
    static size_t IndexOf(const std::vector<std::string>& list, const std::string& name) {
        return static_cast<size_t>(std::find(list.begin(), list.end(), name) - list.begin());
    }
    std::vector<std::string> alwaysOn, mainScene, gameScene;
};

TEST_F(ProgressionScenesTest, TheShippedListsStartTheTrackerAfterTheShopAndKeepWhatTheBattleReads) {
    ASSERT_LT(IndexOf(alwaysOn, "ShopManager"), alwaysOn.size());
    EXPECT_LT(IndexOf(alwaysOn, "ShopManager"), IndexOf(alwaysOn, "DataTracker"));
    EXPECT_LT(IndexOf(alwaysOn, "PerkManager"), alwaysOn.size());
    EXPECT_LT(IndexOf(gameScene, "DailyChallengeController"), gameScene.size());
    // Every progression system of the lists starts cleanly.
    Launch(alwaysOn, mainScene, gameScene);
    EXPECT_FALSE(TvkLogged("failed"));
    EXPECT_EQ(EngineLogCount(engine::Debug::Level::Error, "Initialization of"), 0);
}

TEST_F(ProgressionScenesTest, TheBattleHasThePerksAndTodaysChallengeAndTheMenuRulesStopWithTheMenu) {
    Launch(alwaysOn, mainScene, gameScene);
    SetCurrency(ResourceType::Coin, 1000);
    ASSERT_TRUE(PerkManager::Instance()->TryUnlockPerk(PerkId::TowerAttackDamage1));
    // The progress has to be set before the switch, because the challenge is prepared as the
    // battle scene starts.
    PlayerData().SetProgressOfLevel("Arctic", 4);
    // Shows that the menu did have the manager, so that the null after the switch is due to the
    // switch.
    ASSERT_NE(QuestManager::Instance(), nullptr);

    ASSERT_TRUE(SwitchTo(&CustomSceneManager::LoadGameScene));
    ASSERT_EQ(CustomSceneManager::CurrentSceneName(), "Game");
    EXPECT_EQ(QuestManager::Instance(), nullptr);
    EXPECT_EQ(UpgradeManager::Instance(), nullptr);
    EXPECT_EQ(IdleRewardManager::Instance(), nullptr);
    ASSERT_NE(PerkManager::Instance(), nullptr);
    EXPECT_TRUE(PerkManager::Instance()->IsUnlocked(PerkId::TowerAttackDamage1));
    ASSERT_NE(DailyChallengeController::Instance(), nullptr);
    // Prepared when the battle scene started, from the progress made in the menu.
    EXPECT_EQ(DailyChallengeController::Instance()->SelectedChallenge().Waves,
              Config().LevelConfiguration->GetWorldSpecification("Arctic").WaveSpecifications);

    // The always-on rules keep working in the battle: the shop's day turns, energy comes back.
    SetCurrency(ResourceType::Energy, 10);
    // Regeneration counts from this moment. The clock then goes from 10:00 to 01:00 the next day,
    // fifteen hours in which energy must rise above 10.
    PlayerData().SetLastEnergyRegenTimestamp(Now());
    SetClock(Midnight + Day + 3600);
    Frames(60);
    // The stock is stamped with the midnight of the new day, not with 01:00, when the change was
    // noticed.
    EXPECT_EQ(PlayerData().GetDailyStocks().Timestamp, Midnight + Day);
    EXPECT_GT(EnergyManager::GetEnergyAmount(), 10);
    // The weekly login, a menu rule, waits for the menu.
    const int64_t cycle = PlayerData().GetWeeklyLoginStartTimestamp();
    // The cycle began on day 0 and lasts seven days, so a running quest manager would restart it
    // now.
    SetClock(Midnight + 9 * Day);
    Frames(60);
    EXPECT_EQ(PlayerData().GetWeeklyLoginStartTimestamp(), cycle);

    ASSERT_TRUE(SwitchTo(&CustomSceneManager::LoadMainMenuScene));
    ASSERT_NE(QuestManager::Instance(), nullptr);
    // Back in the menu, the overdue restart happens at once and takes the current day's midnight,
    // nine days after the first start.
    EXPECT_EQ(PlayerData().GetWeeklyLoginStartTimestamp(), Midnight + 9 * Day);
}

} // namespace
