#include "BattleFixture.h"

#include "battle/base/BaseBuildingBehaviour.h"
#include "battle/building/BuildableObjectBehaviour.h"
#include "battle/coins/GoldBehaviour.h"
#include "battle/enemies/EnemyBaseBehaviour.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/level/LevelStatsContainer.h"
#include "battle/rewarded/InGameRewardedAdManager.h"
#include "battle/towers/BaseBuildingTower.h"
#include "battle/towers/TowerBehaviour.h"
#include "data/config/GameConfiguration.h"
#include "data/config/levels/LevelConfiguration.h"
#include "engine/Time.h"

#include <set>

namespace {

using namespace varnok;
using battletest::BattleFixture;

// The first campaign world played frame by frame at the tests' fixed 0.02 s, as the battle
// systems of the shipped system list run it: towers are put down through the building
// manager, the card stage is closed as the card panel closes it, and everything else (the
// gate, the enemies on the template's path, the shots, the coins, the base) runs on its own.
class ScriptedBattleTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        died = EnemyBaseBehaviour::Died.Subscribe([this](EnemyBaseBehaviour*) { ++deaths; });
        coins = GoldBehaviour::CollectedAt.Subscribe([this](glm::vec3, int value) { collected += value; });
    }
    void EnterForest() {
        EnterBattle("Forest");
        cleared = Campaign()->WaveCompleted.Subscribe([this](int wave) {
            clearedWave = wave;
            collectedAtClear = collected;
        });
        // The battle opens with the first wave's card stage.
        cardStages = 1;
        cardStage = Campaign()->CardSelectionStageStarted.Subscribe([this] { ++cardStages; });
    }
    static int EnemiesOfWave(int wave) {
        int n = 0;
        for (const WaveSpawnElement& e : GameConfiguration::Current().LevelConfiguration().GetSpecificationOfWave("Forest", wave).SpawnOrder)
            n += e.SpawnCount;
        return n;
    }

    int cardStages = 0, deaths = 0, collected = 0, clearedWave = 0, collectedAtClear = 0;
    engine::ScopedConnection died, coins, cleared, cardStage;
};

TEST_F(ScriptedBattleTest, PlacedTowersClearTheFirstWavesAndEachClearedWaveIsSavedWithItsLastKillsCoins) {
    EnterForest();
    PlaceTowerAt(BuildingId::MachineGunTower, -1, 3);
    PlaceTowerAt(BuildingId::MachineGunTower, 0, 1);
    ASSERT_EQ(Buildings().Towers().size(), 2u);
    BaseBuildingBehaviour* base = Buildings().BaseBuilding();

    int expectedDeaths = 0;
    for (int wave = 1; wave <= 2; ++wave) {
        SCOPED_TRACE(wave);
        // Each wave opens with its card stage once the gate of the last one has flown off.
        ASSERT_TRUE(FramesUntil([&] { return cardStages == wave; }, 400));
        EXPECT_EQ(Campaign()->CurrentWaveNumber(), wave);
        Campaign()->CompleteCardSelectionStage();
        expectedDeaths += EnemiesOfWave(wave);
        std::set<TowerBehaviour*> aimed;
        ASSERT_TRUE(FramesUntil(
            [&] {
                for (TowerBehaviour* tower : Buildings().Towers())
                    if (tower->CurrentTarget) aimed.insert(tower);
                return clearedWave == wave;
            },
            3000))
            << deaths << " of " << expectedDeaths << " died";
        EXPECT_EQ(aimed.size(), 2u) << "both towers took a target";
        EXPECT_EQ(deaths, expectedDeaths);
        EXPECT_TRUE(base->IsAlive());

        // The record is written as the last enemy dies; that enemy's coins are still hopping
        // and are counted in it already.
        const UnfinishedLevelData* record = PlayerDataController::Instance()->GetUnfinishedLevelData();
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->LastClearedWaveNumber, wave);
        EXPECT_EQ(record->PlacedBuildings.size(), 2u);
        ASSERT_TRUE(record->EarnedResources.has_value());
        int saved = -1;
        EXPECT_TRUE(record->EarnedResources->TryGetAmount(ResourceType::Coin, saved));
        Frames(100);
        EXPECT_GT(collected, collectedAtClear) << "the last kill's coins land after the save";
        EXPECT_EQ(saved, collected);
        EXPECT_EQ(Campaign()->LevelStatsContainer()->CollectedGold, collected);
    }
    EXPECT_EQ(Campaign()->CurrentWaveNumber(), 3);
}

// The card panel may close a stage that is already over (a second call) or not yet begun (the
// gate of the cleared wave still flying off): neither starts a wave, and the next wave comes
// with its own card stage and its own enemies.
TEST_F(ScriptedBattleTest, ClosingACardStageOutsideOneStartsNoWave) {
    EnterForest();
    int battleStages = 0;
    engine::ScopedConnection battle = Campaign()->BattleStageStarted.Subscribe([&] { ++battleStages; });
    // The first tower's landing ends the card stage as the battle panel hears it; the second
    // lands in the battle stage, and the panel's call then changes nothing.
    PlaceTowerAt(BuildingId::MachineGunTower, -1, 3);
    EXPECT_EQ(battleStages, 1);
    PlaceTowerAt(BuildingId::MachineGunTower, 0, 1);
    Campaign()->CompleteCardSelectionStage();
    EXPECT_EQ(battleStages, 1);
    ASSERT_TRUE(FramesUntil([&] { return clearedWave == 1; }, 3000));

    Campaign()->CompleteCardSelectionStage();
    EXPECT_EQ(battleStages, 1) << "the gate is still flying off";
    ASSERT_TRUE(FramesUntil([&] { return cardStages == 2; }, 400)) << "the fly-back still opens the next card stage";
    EXPECT_EQ(clearedWave, 1) << "no empty wave was cleared meanwhile";
    EXPECT_EQ(Campaign()->CurrentWaveNumber(), 2);

    Campaign()->CompleteCardSelectionStage();
    EXPECT_EQ(battleStages, 2);
    const int before = deaths;
    ASSERT_TRUE(FramesUntil([&] { return clearedWave == 2; }, 3000));
    EXPECT_EQ(deaths - before, EnemiesOfWave(2)) << "the second wave was fought in full";
}

TEST_F(ScriptedBattleTest, WithoutATowerTheEnemiesBreakTheBaseAndTheReviveIsOffered) {
    EnterForest();
    BaseBuildingBehaviour* base = Buildings().BaseBuilding();
    int exploded = 0;
    engine::ScopedConnection c = base->Exploded.Subscribe([&](BaseBuildingBehaviour*) { ++exploded; });
    ASSERT_TRUE(InGameRewardedAdManager::Instance()->HasReviveChance());
    // The base's own gun holds the first waves alone; each card stage is closed as it opens.
    int closed = 0;
    ASSERT_TRUE(FramesUntil(
        [&] {
            if (closed < cardStages) {
                ++closed;
                Campaign()->CompleteCardSelectionStage();
            }
            return exploded > 0;
        },
        100000))
        << "wave " << Campaign()->CurrentWaveNumber() << ", " << base->Health() << " left";
    EXPECT_GT(Campaign()->CurrentWaveNumber(), 1);
    EXPECT_EQ(clearedWave, Campaign()->CurrentWaveNumber() - 1);
    EXPECT_FALSE(base->IsAlive());
    // The offer holds the battle: nothing moves while the player chooses.
    EXPECT_FALSE(Level()->IsCompleted());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    const float left = base->Health();
    Frames(50);
    EXPECT_EQ(exploded, 1);
    EXPECT_FLOAT_EQ(base->Health(), left);

    // Taking it, as the revive popup answers a watched advertisement: the base stands again at
    // full health and the enemies at it are gone.
    InGameRewardedAdManager::Instance()->OnRewardedWatchedForRevive();
    Level()->OnReviveResult(base, true);
    EXPECT_TRUE(base->IsAlive());
    EXPECT_TRUE(base->AtFullHp());
    EXPECT_FALSE(InGameRewardedAdManager::Instance()->HasReviveChance());
    const int before = deaths;
    Frames(20);
    EXPECT_GT(deaths, before);
}

} // namespace
