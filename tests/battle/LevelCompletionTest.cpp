/*
 * Checks what ending a level does to the player's data: best wave, unlocked world, selected world,
 * coins and the unfinished-level record. Most tests seed the player data while entering a battle,
 * set the wave index directly instead of playing, and call CompleteLevel; the base tests reach the
 * end through lethal damage and the revive answer. A last test drives the statistics tally alone
 * through the static death event. Tests that loop over battles rebuild the fixture per round,
 * since a level can end just once.
 */
#include "BattleFixture.h"

#include "battle/base/BaseBuildingBehaviour.h"
#include "battle/enemies/EnemyBaseBehaviour.h"
#include "battle/level/LevelStatsContainer.h"
#include "battle/managers/TimeManager.h"
#include "battle/rewarded/InGameRewardedAdManager.h"
#include "data/config/GameConfiguration.h"
#include "engine/Preferences.h"
#include "engine/Time.h"

#include <optional>

namespace {

using namespace varnok;
using battletest::BattleFixture;

class LevelCompletionTest : public BattleFixture {
protected:
    static int Progress(const std::string& world) {
        // A result of -1 means the world has no stored progress, which keeps a locked world apart
        // from an unlocked one that stands at 0.
        int wave = -1;
        return PlayerDataController::Instance()->TryGetProgressOfLevel(world, wave) ? wave : -1;
    }
    static int Coins() { return PlayerDataController::Instance()->Inventory().Currencies()[ResourceType::Coin]; }
    static int NewLevelUnlocked() { return engine::Preferences::Store().GetInt("NewLevelUnlocked", 0); }
};

// The progress and unlock rules of a completion, as a table: Forest has 20 waves and Arctic follows it.
TEST_F(LevelCompletionTest, ProgressAndUnlockFollowTheReachedWave) {
    struct Case {
        const char* name;
        int storedBest;
        int waveIndex;
        bool success;
        int expectedBest;
        bool unlocksArctic;
    };
    // The stored value is the wave index plus one, if that beats the old best. Losing at index 19
    // stores 20, which equals Forest's wave count and opens Arctic even without a win. The replay
    // at index 5 would store 6, so 21 stays, and as the best did not rise nothing is unlocked.
    const Case cases[] = {
        {"victory", 0, 20, true, 21, true},
        {"defeat in the first wave", 0, 0, false, 1, false},
        {"defeat in the last wave", 0, 19, false, 20, true},
        {"a replay that does not beat the best", 21, 5, false, 21, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        EnterBattle("Forest", [&](PlayerDataController& playerData) { playerData.SetProgressOfLevel("Forest", c.storedBest); });
        Level()->CurrentWaveIndex = c.waveIndex;
        Level()->CompleteLevel(c.success);
        EXPECT_EQ(Progress("Forest"), c.expectedBest);
        // Unlocking writes a progress of 0 for the next world; without it the world keeps no entry
        // at all.
        EXPECT_EQ(Progress("Arctic"), c.unlocksArctic ? 0 : -1);
        EXPECT_EQ(NewLevelUnlocked(), c.unlocksArctic ? 1 : 0);
        EXPECT_EQ(PlayerDataController::Instance()->GetSelectedCampaignLevel() == std::optional<std::string>("Arctic"), c.unlocksArctic);
    }
}

TEST_F(LevelCompletionTest, AnUnlockedNextWorldKeepsItsProgressWhenTheWorldIsWonLater) {
    EnterBattle("Forest", [](PlayerDataController& playerData) {
        // Forest stands at 20, as after a defeat in its last wave, so the win still raises the
        // best to 21 and runs the unlock again. Arctic's 7 must survive that instead of being set
        // back to 0.
        playerData.SetProgressOfLevel("Forest", 20);
        playerData.SetProgressOfLevel("Arctic", 7);
    });
    Level()->CurrentWaveIndex = 20;
    Level()->CompleteLevel(true);
    EXPECT_EQ(Progress("Forest"), 21);
    EXPECT_EQ(Progress("Arctic"), 7);
    EXPECT_EQ(PlayerDataController::Instance()->GetSelectedCampaignLevel(), std::optional<std::string>("Arctic"));
}

TEST_F(LevelCompletionTest, TheTutorialStoresProgressAndUnlocksButNeverSavesAnUnfinishedLevel) {
    EnterBattle("Tutorial");
    Level()->CurrentWaveIndex = 1;
    // The explicit save has to leave no record in this world, although the wave index is above 0.
    Level()->Save();
    EXPECT_FALSE(PlayerDataController::Instance()->HasUnfinishedLevel());
    Level()->CurrentWaveIndex = 5;
    Level()->CompleteLevel(true);
    EXPECT_EQ(Progress("Tutorial"), 6);
    EXPECT_EQ(Progress("Forest"), 0);
    EXPECT_EQ(NewLevelUnlocked(), 1);
}

TEST_F(LevelCompletionTest, ALevelEndsOnceWhateverComesLater) {
    EnterBattle("Forest", [](PlayerDataController& playerData) { playerData.SetProgressOfLevel("Forest", 0); });
    int ended = 0;
    // The handler writes to a local by reference; the scoped connection ends with the test, so the
    // static event does not keep a handler to a dead variable.
    engine::ScopedConnection c = VarnokLevelBehaviour::CompletedForTutorial.Subscribe([&] { ++ended; });
    Level()->LevelStatsContainer()->CollectedGold = 40;
    const int before = Coins();
    Level()->CompleteLevel(true);
    EXPECT_EQ(Coins(), before + 40); // collected coins are paid out
    // Both later endings, a contrary result and an exploding base, must neither raise the event
    // again nor pay the 40 coins twice.
    Level()->CompleteLevel(false);
    Level()->OnBaseExploded(Buildings().BaseBuilding());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Coins(), before + 40);
}

TEST_F(LevelCompletionTest, ADefeatPaysOutTheCollectedCoinsToo) {
    EnterBattle("Forest");
    // No wave is cleared here: the payout does not depend on progress.
    Level()->LevelStatsContainer()->CollectedGold = 15;
    const int before = Coins();
    Level()->CompleteLevel(false);
    EXPECT_EQ(Coins(), before + 15);
}

// The daily challenge won or lost at its last wave pays the collected coins, leaves no battle to
// resume, keeps no best wave and opens no world (the tutorial, which follows it in the world
// list, keeps its own progress).
TEST_F(LevelCompletionTest, ADailyChallengeEndedPaysItsCoinsAndKeepsNoProgress) {
    for (bool success : {true, false}) {
        SCOPED_TRACE(success ? "won" : "lost");
        TearDown();
        SetUp();
        EnterBattle("DailyChallenge", [](PlayerDataController& playerData) {
            // Both tower slots are filled before the battle is entered, through the same callback
            // other tests use to seed progress.
            playerData.SetDailyChallengeSlot(0, BuildingId::MachineGunTower);
            playerData.SetDailyChallengeSlot(1, BuildingId::MachineGunTower);
        });
        // Progress and selection are noted before the end, so the checks compare with the real
        // starting state and not with assumed values.
        const int tutorial = Progress("Tutorial");
        const std::optional<std::string> selected = PlayerDataController::Instance()->GetSelectedCampaignLevel();
        Level()->CurrentWaveIndex = 19;
        // A record is stored first, and the assertion makes sure of it; otherwise its absence
        // after the end would prove nothing.
        Level()->Save();
        ASSERT_TRUE(PlayerDataController::Instance()->HasUnfinishedLevel());
        Level()->LevelStatsContainer()->CollectedGold = 15;
        const int before = Coins();
        Level()->CompleteLevel(success);
        EXPECT_EQ(Coins(), before + 15);
        EXPECT_FALSE(PlayerDataController::Instance()->HasUnfinishedLevel());
        EXPECT_EQ(Progress("DailyChallenge"), -1);
        EXPECT_EQ(Progress("Tutorial"), tutorial);
        EXPECT_EQ(NewLevelUnlocked(), 0);
        EXPECT_EQ(PlayerDataController::Instance()->GetSelectedCampaignLevel(), selected);
    }
}

TEST_F(LevelCompletionTest, WithoutAReviveChanceTheExplosionFailsTheLevel) {
    EnterBattle("Forest");
    // With 1000 chances counted as used none is left, so the lethal hit fails the level at once,
    // without an offer and without stopping time.
    InGameRewardedAdManager::Instance()->UsedReviveChanceCount = 1000;
    Buildings().BaseBuilding()->ApplyDamage(1.0e6f, glm::vec3(0.0f));
    EXPECT_TRUE(Level()->IsCompleted());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(LevelCompletionTest, TheReviveOfferPausesAndItsAnswerRevivesOrFails) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "declined");
        TearDown();
        SetUp();
        EnterBattle("Forest");
        ASSERT_TRUE(InGameRewardedAdManager::Instance()->HasReviveChance());
        // A speed other than 1 is chosen so that bringing back the player's speed can be told from
        // a plain reset to 1.
        TimeManager::Instance()->ChangeSpeedTo(2);
        BaseBuildingBehaviour* base = Buildings().BaseBuilding();
        base->ApplyDamage(1.0e6f, glm::vec3(0.0f));
        EXPECT_FALSE(Level()->IsCompleted());
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
        // The answer is handed over directly, without showing an ad. Until it arrives the level is
        // neither lost nor running: it is not completed, and the time scale is 0.
        Level()->OnReviveResult(base, watched);
        EXPECT_EQ(Level()->IsCompleted(), !watched);
        EXPECT_EQ(base->IsAlive(), watched);
        if (watched) {
            EXPECT_TRUE(base->AtFullHp());
        }
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2.0f); // the chosen speed, not 1
    }
}

TEST_F(LevelCompletionTest, TheTimeParameterHasTwoDecimalsTiesToEven) {
    // 0.125 and 0.375 are exact in binary, so they are true ties: 12.5 hundredths go to the even
    // 12, 37.5 to the even 38. Trailing zeros and a bare decimal point are dropped, so 2.0 gives
    // "2".
    const std::pair<float, const char*> cases[] = {
        {3.5f, "3.5"}, {12.25f, "12.25"}, {0.0f, "0"}, {2.0f, "2"}, {0.125f, "0.12"}, {0.375f, "0.38"}, {7.3333f, "7.33"},
    };
    for (const auto& [minutes, text] : cases) EXPECT_EQ(VarnokLevelBehaviour::FormatElapsedMinutes(minutes), text) << minutes;
}

TEST_F(LevelCompletionTest, TheNextWorldIsTheNextCampaignWorld) {
    EnterBattle("Tutorial");
    EXPECT_EQ(VarnokLevelBehaviour::NextCampaignWorldAfter("Tutorial"), std::optional<std::string>("Forest"));
    EXPECT_EQ(VarnokLevelBehaviour::NextCampaignWorldAfter("Desert"), std::optional<std::string>("Dungeon"));
    // Dungeon is the last campaign world, so there is nothing to unlock after it.
    EXPECT_EQ(VarnokLevelBehaviour::NextCampaignWorldAfter("Dungeon"), std::nullopt);
    // The list starts with the daily challenge: it never unlocks the tutorial.
    EXPECT_EQ(VarnokLevelBehaviour::NextCampaignWorldAfter("DailyChallenge"), std::nullopt);
}

TEST_F(LevelCompletionTest, WithNoOwnedTowerTheFragmentRollsGrantNothing) {
    EnterBattle("Forest");
    PlayerInventory& inventory = PlayerDataController::Instance()->Inventory();
    std::vector<uint64_t> towers;
    // The ids are gathered before the first removal, so the inventory is not changed while its
    // owned towers are being walked.
    for (const IReadOnlyInventoryItem* item : inventory.GetOwnedTowerItems()) towers.push_back(item->InstanceId());
    for (uint64_t id : towers) inventory.RemoveItemUnsafe(id);
    // Counted after the towers are gone, so that a difference later can come just from what the
    // completion grants.
    const std::size_t items = inventory.Items().size();
    Level()->CurrentWaveIndex = 19;
    EXPECT_NO_THROW(Level()->CompleteLevel(false));
    EXPECT_EQ(inventory.Items().size(), items);
}

} // namespace

namespace {

// The kill that ends a level stops the tally while the death is still being raised: it is
// counted once, whether the tally heard it before the level's handler or not.
TEST(LevelStatsTest, TheKillThatEndsALevelIsCountedOnceInEitherHandlerOrder) {
    for (bool tallyFirst : {true, false}) {
        SCOPED_TRACE(tallyFirst ? "the tally subscribed first" : "the level's handler subscribed first");
        varnok::LevelStatsContainer tally;
        // Declared after the tally, so it is destroyed, and disconnected, before the tally its
        // handler refers to.
        engine::ScopedConnection ending;
        auto subscribeEnding = [&] {
            ending = varnok::EnemyBaseBehaviour::Died.Subscribe([&](varnok::EnemyBaseBehaviour*) { tally.StopListening(); });
        };
        if (tallyFirst) {
            tally.StartListening();
            subscribeEnding();
        } else {
            subscribeEnding();
            tally.StartListening();
        }
        // No enemy is needed, as neither handler looks at it. If the ending handler runs first,
        // StopListening comes before the tally's own turn in this raise, and the kill must still
        // count, giving 1 in both orders.
        varnok::EnemyBaseBehaviour::Died.Raise(nullptr);
        EXPECT_EQ(tally.KilledEnemies, 1);
        // With the ending handler gone, the second raise tests the tally alone: it stays at 1
        // because listening really stopped.
        ending.Disconnect();
        varnok::EnemyBaseBehaviour::Died.Raise(nullptr); // after the end: not counted
        EXPECT_EQ(tally.KilledEnemies, 1);
    }
}

} // namespace
