/*
 * Enters whole battles through the game's own start-up and scene switch, then drives the level,
 * the building manager and the card manager directly and checks what they report. The level
 * pointer and the managers are there only once EnterBattle has returned, so the tests begin with
 * it. Creating and placing a building or ending a stage takes effect partly within the call and
 * partly over later frames, and the calls to Frames mark where the second part is awaited. Events
 * are counted in locals declared before their connections, so the counters outlive the connection
 * objects whose callbacks write to them.
 */
#include "BattleFixture.h"

#include "battle/base/BaseBuildingBehaviour.h"
#include "battle/building/BuildableObjectBehaviour.h"
#include "battle/cards/CardManager.h"
#include "battle/grid/GridController.h"
#include "battle/grid/GroundSquareBehaviour.h"
#include "battle/towers/DoubleRocketTower.h"
#include "battle/towers/TowerBehaviour.h"
#include "battle/towers/TowerRangeIndicator.h"
#include "data/config/GameConfiguration.h"
#include "battle/level/VarnokDailyChallengeLevelBehaviour.h"
#include "engine/Preferences.h"
#include "engine/Templates.h"

namespace {

using namespace varnok;
using battletest::BattleFixture;

// Adds nothing to the shared fixture; TEST_F takes the suite's name from a class, so a named type
// is needed here.
class BattleFlowTest : public BattleFixture {};

TEST_F(BattleFlowTest, TheTutorialBattleStandsAndOpensWithItsCardStage) {
    EnterBattle("Tutorial");
    VarnokCampaignLevelBehaviour* level = Campaign();
    // A failed ASSERT inside EnterBattle leaves only that helper and not the test, so the level is
    // checked again before it is used. Campaign also gives null when the running level is of
    // another kind.
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->LevelName(), "Tutorial");
    EXPECT_EQ(level->CurrentWaveNumber(), 1);
    EXPECT_EQ(level->GridController()->Cells().size(), 63u);
    // The path's open end is (0, 3), walking towards the base at (0, -1): the next piece goes to (0, 4).
    ASSERT_NE(level->LastPathSquare(), nullptr);
    EXPECT_EQ(GridController::ConvertPositionToCoordinate(level->LastPathSquare()->transform().Position()), (GridController::GridCoordinates{0, 3}));
    EXPECT_EQ(GridController::ConvertPositionToCoordinate(level->PathEndSquare()->transform().Position()), (GridController::GridCoordinates{0, 4}));
    // Building mode belongs to the card stage: it is on from the start here and goes off once the
    // battle stage begins.
    EXPECT_TRUE(Buildings().BuildingModeEnabled());
    ASSERT_NE(Buildings().BaseBuilding(), nullptr);
    EXPECT_TRUE(Buildings().BaseBuilding()->AtFullHp());
    EXPECT_FLOAT_EQ(Buildings().BaseBuilding()->MaxHealth, 600.0f);
    EXPECT_EQ(Buildings().GetRuntimeTowerDataOf(BuildingId::MachineGunTower).Tier, ItemTier::Normal);
    // For a tower without runtime data in this battle the lookup throws instead of giving a
    // default, so it cannot be used to ask whether a tower is available.
    EXPECT_THROW(Buildings().GetRuntimeTowerDataOf(BuildingId::TeslaTower), std::invalid_argument);
}

TEST_F(BattleFlowTest, EveryConfiguredWorldHasALevelTemplateThatLoads) {
    // The tutorial only gets the configuration and systems running; the levels under test are
    // instantiated beside it and never entered.
    EnterBattle("Tutorial");
    for (const auto& world : GameConfiguration::Current().LevelConfiguration()._worldSpecifications) {
        SCOPED_TRACE(world.LevelName);
        engine::Object* copy = nullptr;
        // The pointer is declared outside the macro because the assertion runs its statement in a
        // block of its own, where a declaration would be lost.
        ASSERT_NO_THROW(copy = engine::Templates::Instantiate("Levels/" + world.LevelName));
        auto* level = copy->GetComponent<VarnokLevelBehaviour>();
        ASSERT_NE(level, nullptr);
        // Comparing the two truths checks both directions: a daily challenge world must carry the
        // daily behaviour, and any other world must not.
        EXPECT_EQ(dynamic_cast<VarnokDailyChallengeLevelBehaviour*>(level) != nullptr, world.LevelType == LevelType::DailyChallenge);
        engine::Object::DestroyImmediate(copy);
    }
}

// Every configured tower's template gives its own kind with the parts the fighting needs; the
// rocket pod fires from two tubes.
TEST_F(BattleFlowTest, EveryTowerTemplateBuildsItsKindWithItsParts) {
    EnterBattle("Forest");
    for (const TowerSpecification& spec : GameConfiguration::Current().BuildingConfiguration()._towerSpecifications) {
        if (spec.BuildingId == BuildingId::BaseBuildingTower) continue; // the base's gun stands on the base
        SCOPED_TRACE(spec.BuildingId.ToString());
        // The template is looked up for a world as well as a tower, so the name given here matches
        // the battle entered above.
        const std::string& name = GameConfiguration::Current().BuildingConfiguration().GetTemplateOf("Forest", spec.BuildingId);
        engine::Object* object = engine::Templates::Instantiate(name, nullptr);
        auto* building = object->GetComponent<BuildableObjectBehaviour>();
        ASSERT_NE(building, nullptr);
        auto* tower = object->GetComponent<TowerBehaviour>();
        ASSERT_NE(tower, nullptr);
        // The id stored in the template must agree with the specification that led to it, which
        // catches a tower mapped to another tower's template.
        EXPECT_EQ(tower->BuildingId, spec.BuildingId);
        EXPECT_TRUE(building->MainBody);
        EXPECT_TRUE(tower->TurretHead);
        EXPECT_TRUE(tower->MuzzleMain);
        EXPECT_TRUE(tower->TowerRangeIndicator);
        if (spec.BuildingId == BuildingId::RocketTower) {
            auto* pod = dynamic_cast<DoubleRocketTower*>(tower);
            ASSERT_NE(pod, nullptr);
            EXPECT_EQ(pod->_muzzles.size(), 2u);
        }
        engine::Object::DestroyImmediate(object);
    }
}

TEST_F(BattleFlowTest, ATowerIsCreatedAtTheScreenCentrePlacedOnceAndCountedAsBuilt) {
    EnterBattle("Tutorial");
    int completed = 0, spawned = 0;
    engine::ScopedConnection c1 = Buildings().BuildingPlacementCompleted.Subscribe([&](BuildableObjectBehaviour*) { ++completed; });
    // This event is static and reached through the class, while the placement event above belongs
    // to the manager instance and can be subscribed to only after the battle has created it.
    engine::ScopedConnection c2 = BuildingManager::BuildingSpawnedForTutorial.Subscribe([&](BuildableObjectBehaviour*) { ++spawned; });
    BuildableObjectBehaviour* tower = Buildings().CreateBuildable(BuildingId::MachineGunTower);
    ASSERT_NE(tower, nullptr);
    // The spawn is reported within CreateBuildable, so no frame has to pass first.
    EXPECT_EQ(spawned, 1);
    EXPECT_TRUE(Buildings().HasNewBuildingAtHand());
    EXPECT_EQ(Buildings().BuildableAtHand(), tower);
    // The body is lifted while the tower is handled.
    EXPECT_FLOAT_EQ(tower->MainBody->transform().LocalPosition().y, 1.0f);
    // The square is fetched before the placement so that the same one can be seen free now and
    // occupied afterwards.
    GroundSquareBehaviour* under = Level()->GridController()->GetGroundSquareAtPositionUnsafe(tower->transform().Position());
    ASSERT_NE(under, nullptr);
    EXPECT_TRUE(under->IsAvailable());

    Buildings().TryToPlaceBuildingAtHand();
    // The tower list and the square change within the placing call, while the drop is still to
    // come; code that waits for the completed event sees the tower registered earlier.
    EXPECT_EQ(Buildings().Towers().size(), 1u);
    EXPECT_EQ(under->GetObjectOver(), tower->gameObject());
    EXPECT_EQ(completed, 0); // only when the drop has landed
    Frames(1);
    EXPECT_FALSE(Buildings().HasBuildableAtHand()); // the selection ends as the drop starts
    // The same wait as in PlaceTowerAt, long enough for the drop to finish and the lifted body to
    // come down from 1 to 0.
    Frames(20);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(tower->MainBody->transform().LocalPosition().y, 0.0f);
    EXPECT_EQ(Level()->LevelStatsContainer()->BuiltTowers, 1);
    // Placed towers are ticked by the building manager: the fire timer runs from frame to frame.
    TowerBehaviour* placed = Buildings().Towers().front();
    const float before = placed->AttackSpeedTimer();
    Frames(3);
    EXPECT_GT(placed->AttackSpeedTimer(), before);
}

TEST_F(BattleFlowTest, APathPieceGoesToThePathEndAndIsJoinedOntoThePathWhenItLands) {
    // Forest: the tutorial's own lesson would move the piece aside.
    EnterBattle("Forest");
    VarnokCampaignLevelBehaviour* level = Campaign();
    // The length is taken before the piece exists, because the check below is on the growth: one
    // straight piece adds two waypoints.
    const std::size_t before = level->PathToBase->Waypoints().size();
    int added = 0;
    engine::ScopedConnection c = BuildingManager::APathAdded.Subscribe([&](PathBehaviour*) { ++added; });
    BuildableObjectBehaviour* piece = Buildings().CreateBuildable(BuildingId::Straight1X1Path);
    // Nobody has moved the piece, so this is the cell CreateBuildable chose: the path's open end,
    // already a valid place.
    EXPECT_EQ(GridController::ConvertPositionToCoordinate(piece->transform().Position()), (GridController::GridCoordinates{-2, 5}));
    EXPECT_TRUE(Buildings().CanBuildableAtHandBePlaced());
    Buildings().TryToPlaceBuildingAtHand();
    Frames(20);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(level->PathToBase->Waypoints().size(), before + 2);
    // The end squares are refreshed explicitly before being read, so the check does not depend on
    // the landing doing it. The end moves one cell along z, from (-2, 5) to (-2, 6).
    level->UpdatePathLastSquare();
    EXPECT_EQ(GridController::ConvertPositionToCoordinate(level->PathEndSquare()->transform().Position()), (GridController::GridCoordinates{-2, 6}));
    EXPECT_EQ(Buildings().OtherBuildings().size(), 1u);
    EXPECT_EQ(level->LevelStatsContainer()->BuiltTowers, 0); // path pieces are not towers
}

TEST_F(BattleFlowTest, ACancelledNewBuildingIsDiscardedAndTheCellStaysFree) {
    EnterBattle("Tutorial");
    int cancelled = 0;
    engine::ScopedConnection c = Buildings().PlacingCancelled.Subscribe([&] { ++cancelled; });
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<BuildableObjectBehaviour> tower(Buildings().CreateBuildable(BuildingId::MachineGunTower));
    Buildings().DoOnNewBuildingPlacementCancelled();
    // The discarded tower is looked for only after a frame has passed.
    Frames(1);
    EXPECT_FALSE(tower);
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(Buildings().HasBuildableAtHand());
    // Creating a tower does not list it; only placing does, so a cancelled one leaves no entry
    // behind.
    EXPECT_TRUE(Buildings().Towers().empty());
}

TEST_F(BattleFlowTest, TheCardStageEndsWithTheBattleStageAndTheGateDropsAtThePathEnd) {
    EnterBattle("Tutorial");
    VarnokCampaignLevelBehaviour* level = Campaign();
    int battle = 0;
    engine::ScopedConnection c = level->BattleStageStarted.Subscribe([&] { ++battle; });
    level->CompleteCardSelectionStage();
    // Event, wave and building mode have all switched by the time the call returns; only the
    // spawner is given frames to follow.
    EXPECT_EQ(battle, 1);
    EXPECT_TRUE(level->WaveGoingOn());
    EXPECT_FALSE(Buildings().BuildingModeEnabled());
    EnemySpawner* spawner = level->Spawner();
    Frames(2);
    EXPECT_TRUE(spawner->gameObject()->ActiveSelf());
    // The gate stands on the cell where the next path piece would have gone, one beyond the last
    // path square at (0, 3).
    EXPECT_EQ(GridController::ConvertPositionToCoordinate(spawner->transform().Position()), (GridController::GridCoordinates{0, 4}));
}

} // namespace

namespace {

using namespace varnok;

class DailyChallengeBattleTest : public battletest::BattleFixture {};

// Chosen for the day: the machine gun and the laser; the laser's card has left the deck since.
TEST_F(DailyChallengeBattleTest, KillsGiveExperienceOpenCardPicksAndTheLastOneWins) {
    // The slots are filled in the prepare callback, which runs before the switch to the battle
    // scene, so the battle systems find them set when they start.
    EnterBattle("DailyChallenge", [](PlayerDataController& playerData) {
        playerData.SetDailyChallengeSlot(0, BuildingId::MachineGunTower);
        playerData.SetDailyChallengeSlot(1, BuildingId::LaserTower);
    });
    auto* daily = dynamic_cast<VarnokDailyChallengeLevelBehaviour*>(Level());
    ASSERT_NE(daily, nullptr);
    auto* selector = dynamic_cast<DailyChallengeCardSelector*>(CardManager::Instance()->Selector());
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->SelectableTowerCards(), (std::vector<CardId>{CardId::BuildMachineGunTower}));
    // One row without the laser's card would not show that it cannot come up, so fifty rows are
    // examined.
    for (int i = 0; i < 50; ++i) {
        for (const CardId& card : CardManager::Instance()->GetWaveStartCards()) EXPECT_NE(card, CardId::BuildLaserTower);
    }
    EXPECT_EQ(Buildings().GetRuntimeTowerDataOf(BuildingId::MachineGunTower).BuildingId, BuildingId::MachineGunTower);

    std::vector<std::pair<float, int>> experience;
    int cardStages = 0;
    engine::ScopedConnection a = daily->ExperienceUpdated.Subscribe([&](float share, int level) { experience.emplace_back(share, level); });
    engine::ScopedConnection b = daily->CardSelectionStageStarted.Subscribe([&] { ++cardStages; });
    // The first row's pick made: the kills come in the battle stage.
    daily->CompleteCardSelectionStage();
    daily->OnEnemyKillProgressUpdated(0.0f, false);
    ASSERT_EQ(experience.size(), 1u);
    EXPECT_FLOAT_EQ(experience[0].first, 0.2f);
    EXPECT_EQ(experience[0].second, 1);
    // Each kill is worth 0.2 of the first level, so the fifth fills it: the share returns to 0,
    // the level becomes 2 and a card stage opens. That stage is the only one counted, as
    // completing the first one raised no start.
    for (int i = 0; i < 4; ++i) daily->OnEnemyKillProgressUpdated(0.0f, false);
    EXPECT_EQ(cardStages, 1);
    EXPECT_FLOAT_EQ(experience.back().first, 0.0f);
    EXPECT_EQ(experience.back().second, 2);

    const int goal = daily->EnemiesToKill();
    // Five kills are already reported, so a smaller goal would have been reached before the check
    // one kill short of it. With a goal of 6 the loop below has nothing to do and the next kill
    // wins.
    ASSERT_GT(goal, 5);
    while (daily->EnemiesKilled() < goal - 1) daily->OnEnemyKillProgressUpdated(0.0f, false);
    EXPECT_FALSE(daily->IsCompleted());
    // The kill that reaches the goal completes the level within the call, without a frame passing.
    daily->OnEnemyKillProgressUpdated(0.0f, false);
    EXPECT_TRUE(daily->IsCompleted());
    daily->OnEnemyKillProgressUpdated(0.0f, false); // a late report changes nothing
    EXPECT_EQ(daily->EnemiesKilled(), goal);
}

} // namespace
