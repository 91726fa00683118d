#include "ProgressionFixture.h"

#include "app/GameStartup.h"
#include "core/gamesystem/GameSystemManager.h"
#include "engine/SqlitePreferenceStore.h"
#include "progression/dailychallenge/DailyChallengeController.h"
#include "progression/energy/EnergyManager.h"
#include "progression/idle/IdleRewardManager.h"
#include "progression/perks/PerkManager.h"
#include "progression/quests/QuestManager.h"
#include "progression/shop/ShopManager.h"
#include "progression/upgrades/UpgradeManager.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

using namespace varnok;
using progressiontest::ProgressionTest;

namespace {

// Two runs of the game, each its own process, over one data folder: the first plays every
// progression rule and is killed without shutting down; the second must find every change.
class ProgressionAcrossLaunchesTest : public ProgressionTest {
protected:
    // The game as it starts: the shipped data, the shipped system lists, the save in the folder.
    void LaunchGame() {
        engine::World::Reset();
        GameStartup::ResetForTests();
        GameSystemManager::ResetForTests();
        CustomSceneManager::ResetForTests();
        GameConfiguration::ResetForTests();
        PlayerDataController::SetConfiguration(nullptr);
        engine::Preferences::SetStore(nullptr);
        engine::Preferences::SetStore(std::make_shared<engine::SqlitePreferenceStore>(folder.Path() / "preferences.sqlite3"));
        engine::World::Get().Scenes().LoadScene("MainMenu");
        GameSystemManager::SetConfigurationOverride(std::nullopt);
        GameStartup::OnInitialize();
    }
    std::filesystem::path Seen() const { return folder.Path() / "first-run.txt"; }

    servicetest::TempFolder folder{"progression-runs"};
};

// The first run: every rule once, through its system. The exit code counts what went wrong.
int PlayEveryRule(const std::filesystem::path& seen) {
    int failed = 0;
    auto check = [&](bool ok) { failed += ok ? 0 : 1; };
    ShopManager::GrantedItems items;
    ShopManager::GrantedResources resources;
    PlayerDataController& data = PlayerDataController::Current();

    check(ShopManager::Instance()->TryBuyShopItemWithCurrency(ItemId::ShopCoinPack1, items, resources));
    check(PerkManager::Instance()->TryUnlockPerk(PerkId::TowerAttackDamage1));
    UpgradeManager::Instance()->UpgradeUnsafe(0);
    QuestManager::Instance()->ClaimWeeklyLoginQuestDayReward(1);
    engine::Clock::Advance(std::chrono::hours(2));
    IdleRewardManager::Instance()->ClaimIdleReward();
    EnergyManager::SpendEnergy(5);
    // The new save's catapult card joins the deck, so that both towers can be chosen.
    data.SetDeckSlot(1, 1);
    data.SetDailyChallengeSlot(0, BuildingId::MachineGunTower);
    data.SetDailyChallengeSlot(1, BuildingId::CatapultTower);
    std::string refusal;
    check(DailyChallengeController::Instance()->TryStartDailyChallenge(refusal));
    data.SetProgressOfLevel("Forest", 10);
    QuestManager::Instance()->ClaimWaveReward("Forest10");
    check(ShopManager::Instance()->TryBuyDailyShopItem(0, items, resources));

    const ResourceContainer& wallet = data.Inventory().Currencies();
    std::ofstream out(seen);
    out << wallet[ResourceType::Coin] << ' ' << wallet[ResourceType::Gem] << ' ' << data.Inventory().Items().size() << '\n';
    return out ? failed : 100;
}

TEST_F(ProgressionAcrossLaunchesTest, ASecondRunOverTheSameFolderSeesEveryChangeOfTheFirst) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        LaunchGame();
        // Killed, not closed: nothing may wait for a shutdown to be written.
        ::_exit(PlayEveryRule(Seen()));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    int coins = 0, gems = 0;
    size_t entries = 0;
    std::ifstream in(Seen());
    ASSERT_TRUE(in >> coins >> gems >> entries);

    AdvanceClock(2 * 3600); // the same moment as the first run's end
    LaunchGame();
    PlayerDataController& data = PlayerDataController::Current();
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(Inventory().Items().size(), entries);
    EXPECT_EQ(data.GetShopItemBuyCount(ItemId::ShopCoinPack1), 1);
    EXPECT_TRUE(PerkManager::Instance()->IsUnlocked(PerkId::TowerAttackDamage1));
    EXPECT_EQ(Inventory().GetItem(0).Level(), 2);
    EXPECT_TRUE(QuestManager::Instance()->IsWeeklyLoginQuestDayClaimed(1));
    EXPECT_EQ(data.GetLastIdleRewardClaimTimestamp(), Now());
    EXPECT_EQ(EnergyManager::GetEnergyAmount(), 25);
    EXPECT_EQ(EnergyManager::GetRemainingTimeToNextEnergyRegenTime(), 6 * 60);
    EXPECT_TRUE(DailyChallengeController::Instance()->IsDailyChallengeCompleted());
    EXPECT_EQ(data.GetSelectedWorldToPlay(), std::optional<std::string>("DailyChallenge"));
    BuildingId tower;
    ASSERT_TRUE(data.TryGetDailyChallengeSlot(1, tower));
    EXPECT_EQ(tower, BuildingId::CatapultTower);
    EXPECT_TRUE(QuestManager::Instance()->IsWaveRewardClaimed("Forest10"));
    // The same shop day: the deal bought keeps its lower stock.
    ASSERT_FALSE(ShopManager::Instance()->GetDailyShopItems().empty());
    EXPECT_EQ(ShopManager::Instance()->GetDailyShopItems()[0].RemainingStock, 2);
}

} // namespace
