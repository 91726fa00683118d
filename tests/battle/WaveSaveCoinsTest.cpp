// The coins of a cleared wave in the battle the game keeps: the last kills' coin pieces are still
// hopping when the wave is cleared and saved, and a player who leaves the game then and resumes
// must find them counted.
#include "BattleFixture.h"

#include "battle/coins/GoldBehaviour.h"
#include "battle/level/LevelStatsContainer.h"
#include "data/playerdata/UnfinishedLevelData.h"

namespace {

using namespace varnok;
using battletest::BattleFixture;

class WaveSaveCoinsTest : public BattleFixture {
protected:
    static int SavedCoins() {
        const UnfinishedLevelData* record = PlayerDataController::Instance()->GetUnfinishedLevelData();
        if (!record || !record->IsValid || !record->EarnedResources) return -1;
        int coins = -1;
        record->EarnedResources->TryGetAmount(ResourceType::Coin, coins);
        return coins;
    }
};

TEST_F(WaveSaveCoinsTest, CoinsStillHoppingWhenAWaveIsClearedAreInItsSaveAndInTheResumedBattle) {
    struct Case {
        const char* name;
        int landed;   // collected before the wave's last enemy died
        int lastKill; // what the last enemy dropped, its pieces in the air at the save
        int pieces;   // what its pieces are worth together
    };
    const Case cases[] = {
        {"nothing in the air", 12, 0, 0},
        {"one piece of 1", 12, 1, 1},
        {"seven pieces of 1", 0, 7, 7},
        {"ten pieces of 3 for 23 coins", 40, 23, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        EnterBattle("Forest");
        Frames(40);
        Level()->CompleteCardSelectionStage();
        Frames(5);
        Level()->LevelStatsContainer()->CollectedGold = c.landed;
        GoldBehaviour::DropCoins(c.lastKill, {0.0f, 0.0f, 3.0f});
        Campaign()->DoOnWaveCompletedSuccessfully(); // the wave's last enemy has died
        EXPECT_EQ(SavedCoins(), c.landed + c.pieces) << "saved while the pieces hop";

        // The pieces land in the battle that goes on: its tally is what was saved.
        Frames(150);
        EXPECT_EQ(Level()->LevelStatsContainer()->CollectedGold, c.landed + c.pieces);
        const UnfinishedLevelData saved = *PlayerDataController::Instance()->GetUnfinishedLevelData();

        // The game left at the card row and the battle resumed: the same coins.
        TearDown();
        SetUp();
        EnterBattle("Forest", [&](PlayerDataController& playerData) { playerData.SetUnfinishedLevel(saved); });
        Frames(5);
        EXPECT_EQ(Level()->LevelStatsContainer()->CollectedGold, c.landed + c.pieces);
    }
}

} // namespace
