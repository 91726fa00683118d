/*
 * Saves a campaign battle and checks that the next one resumes from the record, or starts afresh
 * when the record does not fit. Helpers build a tower and a path piece, save, and then rebuild the
 * fixture and enter a world with the record placed in the player data. The last test goes through
 * a real preference file instead: a forked process plays and is killed, and this process loads
 * what it left behind.
 */
#include "BattleFixture.h"

#include "battle/base/BaseBuildingBehaviour.h"
#include "battle/building/BuildableObjectBehaviour.h"
#include "battle/building/PathBehaviour.h"
#include "battle/grid/GridController.h"
#include "battle/grid/GroundSquareBehaviour.h"
#include "battle/towers/TowerBehaviour.h"
#include "data/playerdata/UnfinishedLevelData.h"
#include "engine/Preferences.h"
#include "engine/SqlitePreferenceStore.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

namespace {

using namespace varnok;
using battletest::BattleFixture;
using Coordinates = GridController::GridCoordinates;

// A campaign battle saved after a cleared wave and resumed in the next battle.
class LevelRestoreTest : public BattleFixture {
protected:
    // Enters Forest and builds a tower at (2, 1) and a straight path piece at the path end.
    void EnterForestAndBuild() {
        EnterBattle("Forest");
        Frames(40);
        Buildings().CreateBuildable(BuildingId::MachineGunTower);
        // Moved to a fixed cell so that the later checks can name it, whatever start position the
        // manager chose.
        Buildings().MoveBuildableAtHand({2.0f, 0.0f, 1.0f}, 0.0f);
        Buildings().TryToPlaceBuildingAtHand();
        // The frames let the placement finish before the next building is taken to hand.
        Frames(60);
        Buildings().CreateBuildable(BuildingId::Straight1X1Path);
        // The path piece is not moved first: it is placed where creation put it, which is already
        // a valid continuation of the path.
        Buildings().TryToPlaceBuildingAtHand();
        Frames(60);
    }
    // Plays Forest up to a saved record: a tower, a path piece, a hurt base, coins, wave 3.
    UnfinishedLevelData PlayAndSave() {
        EnterForestAndBuild();
        EXPECT_EQ(Buildings().Towers().size(), 1u);
        EXPECT_EQ(Buildings().OtherBuildings().size(), 1u);
        Buildings().BaseBuilding()->ApplyDamage(30.0f, glm::vec3(0.0f));
        Level()->LevelStatsContainer()->CollectedGold = 57;
        Level()->CurrentWaveIndex = 3;
        Campaign()->UpdatePathLastSquare(); // as the battle stage that preceded the save did
        Level()->Save();
        UnfinishedLevelData* record = PlayerDataController::Instance()->GetUnfinishedLevelData();
        EXPECT_NE(record, nullptr);
        // Returns a copy, because callers keep using the record after the battle and its fixture
        // have been torn down. The helper returns a value, so a fatal assertion cannot be used in
        // it; an empty record stands in if nothing was saved.
        return record ? *record : UnfinishedLevelData();
    }
    // Searches both places the log fixture keeps text in, since a message may be in either of
    // them.
    bool Logged(const std::string& text) const {
        return log.Contains(text) || std::any_of(log.gameLines.begin(), log.gameLines.end(), [&](const std::string& l) {
                   return l.find(text) != std::string::npos;
               });
    }
    void EnterWithRecord(const std::string& world, const UnfinishedLevelData& record) {
        TearDown();
        SetUp();
        // Cleared after the rebuild and before entering, so that a later search finds messages of
        // this battle and none from an earlier case.
        log.Clear();
        EnterBattle(world, [&](PlayerDataController& playerData) { playerData.SetUnfinishedLevel(record); });
    }
};

TEST_F(LevelRestoreTest, ASavedCampaignLevelComesBackAsItWasLeft) {
    const UnfinishedLevelData saved = PlayAndSave();
    // Health, path length and path end are taken from the first battle now, because entering the
    // next one tears it down.
    const float hp = Buildings().BaseBuilding()->Health();
    const std::size_t pathLength = Campaign()->PathToBase->Waypoints().size();
    const Coordinates pathEnd = GridController::ConvertPositionToCoordinate(Campaign()->PathEndSquare()->transform().Position());
    // The base must be hurt, or the health check below would also pass for a base that was never
    // restored.
    ASSERT_LT(hp, Buildings().BaseBuilding()->MaxHealth);

    // Nothing a restore does may look like building: no tutorial or completion events.
    int built = 0, spawned = 0, completed = 0, paths = 0;
    // These events belong to the class, so they can be subscribed before entering, and an event
    // raised during the entry itself is counted too.
    engine::ScopedConnection a = BuildingManager::BuiltForTutorial.Subscribe([&](BuildableObjectBehaviour*) { ++built; });
    engine::ScopedConnection b = BuildingManager::BuildingSpawnedForTutorial.Subscribe([&](BuildableObjectBehaviour*) { ++spawned; });
    engine::ScopedConnection c = BuildingManager::APathAdded.Subscribe([&](PathBehaviour*) { ++paths; });
    EnterWithRecord("Forest", saved);
    // This event is reached through the battle's own manager, so it can be subscribed just after
    // entering; the 60 frames that follow would show a placement finished late.
    engine::ScopedConnection d = Buildings().BuildingPlacementCompleted.Subscribe([&](BuildableObjectBehaviour*) { ++completed; });
    Frames(60);

    EXPECT_EQ(Level()->CurrentWaveIndex, 3);
    EXPECT_FLOAT_EQ(Buildings().BaseBuilding()->Health(), hp);
    EXPECT_EQ(Level()->LevelStatsContainer()->CollectedGold, 57);
    EXPECT_EQ(Level()->LevelStatsContainer()->KilledEnemies, 0);
    // The restored tower does not count as built: the statistics of building and killing start at
    // zero, while the collected coins are carried over.
    EXPECT_EQ(Level()->LevelStatsContainer()->BuiltTowers, 0);
    ASSERT_EQ(Buildings().Towers().size(), 1u);
    EXPECT_EQ(GridController::ConvertPositionToCoordinate(Buildings().Towers().front()->transform().Position()), (Coordinates{2, 1}));
    EXPECT_EQ(Buildings().OtherBuildings().size(), 1u);
    EXPECT_EQ(Campaign()->PathToBase->Waypoints().size(), pathLength);
    EXPECT_EQ(GridController::ConvertPositionToCoordinate(Campaign()->PathEndSquare()->transform().Position()), pathEnd);
    GroundSquareBehaviour* under = Level()->GridController()->GetGroundSquareAtPositionUnsafe({2.0f, 0.0f, 1.0f});
    ASSERT_NE(under, nullptr);
    EXPECT_FALSE(under->IsAvailable());
    // Comparing the four counts as one list shows them all in a single failure message.
    EXPECT_EQ((std::vector<int>{built, spawned, completed, paths}), (std::vector<int>{0, 0, 0, 0}));

    // The restored level saves the same record again.
    Level()->Save();
    // Restoring and saving must be stable: waypoints that shifted or were joined twice would
    // differ from the first record. The buildings are compared just by number.
    EXPECT_EQ(PlayerDataController::Instance()->GetUnfinishedLevelData()->PathToBaseWaypoints, saved.PathToBaseWaypoints);
    EXPECT_EQ(PlayerDataController::Instance()->GetUnfinishedLevelData()->PlacedBuildings.size(), saved.PlacedBuildings.size());
}

// A record that does not fit the world is logged and kept out of the battle, which starts afresh.
TEST_F(LevelRestoreTest, ARecordThatDoesNotFitIsDroppedAndTheLevelStartsFresh) {
    const UnfinishedLevelData saved = PlayAndSave();
    // Each case spoils one thing in an otherwise good record and names a piece of the message that
    // must be logged for it.
    struct Case {
        const char* name;
        std::function<void(UnfinishedLevelData&)> spoil;
        const char* problem;
    };
    const Case cases[] = {
        {"a daily challenge's record", [](UnfinishedLevelData& r) { r.IsDailyChallenge = true; }, "daily challenge"},
        {"a wave beyond the world's waves", [](UnfinishedLevelData& r) { r.LastClearedWaveNumber = 20; }, "outside the 20 waves"},
        {"a negative wave", [](UnfinishedLevelData& r) { r.LastClearedWaveNumber = -1; }, "outside the 20 waves"},
        {"a path off the grid", [](UnfinishedLevelData& r) { r.PathToBaseWaypoints.front().Position.x += 500.0f; }, "leaves the grid"},
        {"no path", [](UnfinishedLevelData& r) { r.PathToBaseWaypoints.clear(); }, "no path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy per case, so that the damage done by one case does not reach the next.
        UnfinishedLevelData record = saved;
        c.spoil(record);
        EnterWithRecord("Forest", record);
        Frames(5);
        EXPECT_EQ(Level()->CurrentWaveIndex, 0);
        EXPECT_EQ(Level()->RestoredRecord(), nullptr);
        EXPECT_TRUE(Buildings().Towers().empty());
        EXPECT_TRUE(Buildings().OtherBuildings().empty());
        EXPECT_TRUE(Buildings().BaseBuilding()->AtFullHp());
        EXPECT_EQ(Level()->LevelStatsContainer()->CollectedGold, 0);
        EXPECT_TRUE(Logged(c.problem));
        EXPECT_TRUE(PlayerDataController::Instance()->HasUnfinishedLevel()); // left for the resume offer
    }
    // A campaign record in the daily challenge is refused the same way.
    EnterWithRecord("DailyChallenge", saved);
    EXPECT_EQ(Level()->RestoredRecord(), nullptr);
    EXPECT_EQ(Level()->CurrentWaveIndex, 0);
    EXPECT_TRUE(Logged("campaign level's record"));
}

// The game is killed outright right after a cleared wave: the record written at that moment is
// in the save at the next launch, whole, and the battle resumes from it.
TEST_F(LevelRestoreTest, AGameKilledAfterAClearedWaveResumesFromItsRecord) {
    // A writable array, because mkdtemp replaces the X characters in place with the name it made.
    char pattern[] = "/tmp/varnok-killed-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    const std::filesystem::path file = folder / "preferences.sqlite3";
    // The file store is opened after the fork, separately in the child and later in the parent, so
    // no open SQLite connection is carried across the fork.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Preferences::SetStore(std::make_shared<engine::SqlitePreferenceStore>(file));
        EnterForestAndBuild();
        // Ends the card selection, so that the level moves on towards the wave whose completion is
        // reported below.
        Level()->CompleteCardSelectionStage();
        Frames(5);
        // SIGKILL cannot be caught, and no destructor or exit handler runs after it. Whatever the
        // parent finds in the file must therefore have been written by the time this call
        // returned.
        Campaign()->DoOnWaveCompletedSuccessfully(); // the wave's last enemy has died
        ::kill(::getpid(), SIGKILL);
        ::_exit(1); // not reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Confirms that the child died by the signal and did not exit by itself; a crash on the way
    // would show up as a different signal in the next check.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    // Opened after the child is gone, as a new launch would do. The battle is then entered without
    // seeding a record, so the one it restores can come just from the file.
    engine::Preferences::SetStore(std::make_shared<engine::SqlitePreferenceStore>(file));
    EnterBattle("Forest");
    Frames(20);
    EXPECT_NE(Level()->RestoredRecord(), nullptr);
    // The child cleared the wave at index 0, so play goes on at index 1.
    EXPECT_EQ(Level()->CurrentWaveIndex, 1);
    ASSERT_EQ(Buildings().Towers().size(), 1u);
    EXPECT_EQ(GridController::ConvertPositionToCoordinate(Buildings().Towers().front()->transform().Position()), (Coordinates{2, 1}));
    EXPECT_EQ(Buildings().OtherBuildings().size(), 1u);
    EXPECT_EQ(GridController::ConvertPositionToCoordinate(Campaign()->PathEndSquare()->transform().Position()), (Coordinates{-2, 6}));
    EXPECT_TRUE(Buildings().BaseBuilding()->AtFullHp());
    // The file store is let go before its folder is deleted, and later tests no longer write to
    // that file.
    engine::Preferences::SetStore(nullptr);
    std::filesystem::remove_all(folder);
}

} // namespace
