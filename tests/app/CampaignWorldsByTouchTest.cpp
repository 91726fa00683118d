// The campaign after its first world, played by touch under a virtual display on the saves the
// game itself keeps: the Forest's last wave won, the Arctic opened on the map by the new chapter's
// popup and entered from PLAY; and the last world, the Dungeon, started from the map and fought,
// then won at its last wave, after which the map stays on the cleared Dungeon and PLAY starts it
// again. VARNOK_JOURNEY_SHOTS names a folder to keep the pictures of the way in.
#include "TouchedRun.h"

#include "data/playerdata/PlayerData.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace gamerun;
using varnok::PlayerData;

class CampaignWorldsByTouchTest : public PicturedRunTest {
protected:
    // The save as the game reads it; `edit` changes it and it is written back as the game writes it.
    std::unique_ptr<PlayerData> Saved() const { return PlayerData::FromJsonText(Store()->GetString("PlayerData", "")); }
    void EditSave(const std::function<void(PlayerData&)>& edit) {
        std::unique_ptr<PlayerData> save = Saved();
        edit(*save);
        Store()->SetString("PlayerData", save->ToJsonText());
    }
    int Progress(const std::string& world) const {
        const std::unique_ptr<PlayerData> save = Saved();
        for (const varnok::LevelProgress& p : save->LevelProgresses) {
            if (p.LevelName == world) return p.MaxReachedWave;
        }
        return -1;
    }

    // The game's own new save, kept as the game keeps it for a player who has won every world
    // before `world`: the lessons done, each of those worlds at its wave count + 1, `world` unlocked
    // at 0 and chosen on the map.
    void SaveOfAPlayerWhoReached(const std::string& world) {
        NewSaveWithEveryLessonDone();
        if (::testing::Test::HasFatalFailure()) return;
        Json levels;
        std::ifstream(fs::path(VARNOK_SOURCE_ASSETS_DIR) / "Configurations" / "LevelConfiguration.json") >> levels;
        EditSave([&](PlayerData& save) {
            save.LevelProgresses.clear();
            std::string last;
            for (const Json& w : levels["_worldSpecifications"]) {
                if (w["LevelType"] == "DailyChallenge") continue;
                const std::string name = w["LevelName"];
                const bool reached = name == world;
                save.LevelProgresses.emplace_back(name, reached ? 0 : static_cast<int>(w["WaveSpecifications"].size()) + 1);
                if (reached) break;
                last = name;
            }
            save.WorldToPlay = last;
            save.SelectedCampaignLevel = world;
        });
    }

    // The record of a battle left after its `cleared`-th wave: the saved one of this data folder, or
    // the Forest's after its second wave from the fixtures, the base at `baseHp` when given.
    void LeaveBattleAfterWave(int cleared, std::optional<float> baseHp = std::nullopt) {
        EditSave([&](PlayerData& save) {
            if (!save.UnfinishedLevelData || !save.UnfinishedLevelData->IsValid) HoldBattle(save, "Forest", "forest_after_wave_two.json");
            save.UnfinishedLevelData->LastClearedWaveNumber = cleared;
            if (baseHp) save.UnfinishedLevelData->BaseHp = *baseHp;
        });
    }
    // The save holds the battle of `world` that the record `fixture` of the fixtures keeps.
    static void HoldBattle(PlayerData& save, const std::string& world, const std::string& fixture) {
        Json text = Json::parse(save.ToJsonText());
        std::ifstream(fs::path(VARNOK_FIXTURES_DIR) / "input" / fixture) >> text["unfinishedLevelData"];
        save.UnfinishedLevelData = PlayerData::FromJsonText(text.dump())->UnfinishedLevelData;
        save.WorldToPlay = world;
    }

    // The remote configuration's enemy health at a third, as the stand-in server of the data folder
    // plays it: the few towers of a battle resumed far from where it was built then hold its wave.
    void WeakEnemies() const { std::ofstream(fs::path(dir) / "remote-config.json") << R"({"all_enemies_health_multiplier": 0.3})"; }

    std::string Read(const std::string& file) const {
        std::ifstream in(fs::path(dir) / file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    int CardRowsOffered() const {
        std::istringstream log(Read("varnok.log"));
        int rows = 0;
        for (std::string line; std::getline(log, line);) rows += line.rfind("Cards offered:", 0) == 0 ? 1 : 0;
        return rows;
    }
    // Lines of the log that tell of a fault.
    std::vector<std::string> Faults() const {
        std::istringstream log(Read("varnok.log"));
        std::vector<std::string> faults;
        for (std::string line; std::getline(log, line);) {
            const bool silent = line.find("Sound is off") != std::string::npos;
            if (!silent && (line.find("error") != std::string::npos || line.find("warning") != std::string::npos)) faults.push_back(line);
        }
        return faults;
    }

    // Pixels of the battle's grid, the middle of the view under the HUD, that are the Forest's grass.
    static int GrassIn(const Picture& p) {
        int n = 0;
        for (int y = 300; y < 700; y += 4) {
            for (int x = 20; x < 520; x += 4) {
                const unsigned char* c = p.At(x, y);
                n += c[1] > 150 && c[1] > c[0] + 40 && c[1] > c[2] + 50 ? 1 : 0;
            }
        }
        return n;
    }
    static bool Green(const unsigned char* c) { return c[1] > 150 && c[1] > c[0] + 60 && c[1] > c[2] + 40; }
    static bool Blue(const unsigned char* c) { return c[2] > 200 && c[0] < 100; }

};

// The Forest resumed at its last wave with the three machine guns its record holds: the boss wave
// is won, "Forest Cleared!" leads back to the main menu, where the new chapter's popup shows the
// Arctic; once it is closed the map shows the Arctic, and PLAY enters its battle, whose first wave
// is fought on the Arctic's own ground.
TEST_F(CampaignWorldsByTouchTest, TheForestWonAtItsLastWaveOpensTheArcticWhichIsEnteredFromTheMap) {
    SaveOfAPlayerWhoReached("Forest");
    if (HasFatalFailure()) return;
    LeaveBattleAfterWave(19, 1000.0f);
    WeakEnemies();
    const int rowsBefore = CardRowsOffered();
    Launch("forest-to-arctic", "forest_last_wave_then_arctic.txt", 1260,
           {{300, "forest-20-building"},   // the machine gun of the boss wave's card row, put down with Place
            {420, "forest-20-fought"},    // the boss wave fought at double speed
            {600, "forest-cleared"},      // the victory popup
            {720, "new-chapter"},         // the main menu with the new chapter's popup for the Arctic
            {850, "map-arctic"},          // the map on the Arctic once the popups are closed
            {1060, "arctic-1-card-row"},  // the Arctic's first card row
            {1150, "arctic-1-fought"}});  // its first wave fought
    if (HasFatalFailure()) return;

    // Won, with the Arctic unlocked and chosen, and its popup seen.
    EXPECT_EQ(Progress("Forest"), 21);
    EXPECT_NE(Read("analytics-events.jsonl").find("LevelCompletion_Success"), std::string::npos);
    EXPECT_NE(Read("analytics-events.jsonl").find("PlayCountBeforeNewLevelUnlock"), std::string::npos);
    EXPECT_EQ(Store()->GetInt("NewLevelUnlocked", -1), 0) << "the new chapter's popup was shown";
    const Picture victory = Shot("forest-cleared");
    const unsigned char* header = victory.At(270, 136);
    EXPECT_TRUE(header[1] > header[0] + 80 && header[1] > header[2] + 50) << "the green header of the victory";
    EXPECT_TRUE(Blue(victory.At(270, 758))) << "its Main Menu button";
    EXPECT_TRUE(Green(Shot("new-chapter").At(270, 722))) << "the new chapter's Continue";

    // The Arctic was entered from the map and its first wave cleared: the game keeps that battle.
    const std::unique_ptr<PlayerData> save = Saved();
    EXPECT_EQ(save->SelectedCampaignLevel, std::optional<std::string>("Arctic"));
    EXPECT_EQ(save->WorldToPlay, std::optional<std::string>("Arctic"));
    ASSERT_TRUE(save->UnfinishedLevelData && save->UnfinishedLevelData->IsValid);
    EXPECT_EQ(save->UnfinishedLevelData->LastClearedWaveNumber, 1);
    EXPECT_EQ(Progress("Arctic"), 0);
    EXPECT_EQ(CardRowsOffered() - rowsBefore, 3) << "the Forest's last row and the Arctic's first two";

    // The Arctic is fought on snow, not on the Forest's grass.
    EXPECT_LT(GrassIn(Shot("arctic-1-fought")), 100);
    EXPECT_GT(GrassIn(Shot("forest-20-fought")), 1000);
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

// The Dungeon, the last world, started from the map by a player who has won every world before it
// and fought by touch for two waves; then, the battle the game kept resumed at its last wave, the
// boss wave breaks the base, an advertisement revives it and the wave is won: "Dungeon Cleared!"
// leads back to the main menu, which opens no new chapter, shows the Dungeon cleared and starts
// it again from PLAY at its first wave.
TEST_F(CampaignWorldsByTouchTest, TheLastWorldIsFoughtByTouchAndOnceClearedItIsStartedAgainFromTheMap) {
    SaveOfAPlayerWhoReached("Dungeon");
    if (HasFatalFailure()) return;
    Launch("dungeon-from-the-map", "dungeon_from_the_map.txt", 1000,
           {{430, "dungeon-1-building"},  // the first machine gun lifted over its square
            {600, "dungeon-1-fought"},    // wolves, spikes and shells on the stone floor
            {880, "dungeon-2-fought"}});  // the second wave, two machine guns firing
    if (HasFatalFailure()) return;
    {
        const std::unique_ptr<PlayerData> save = Saved();
        EXPECT_EQ(save->WorldToPlay, std::optional<std::string>("Dungeon"));
        ASSERT_TRUE(save->UnfinishedLevelData && save->UnfinishedLevelData->IsValid);
        EXPECT_EQ(save->UnfinishedLevelData->LastClearedWaveNumber, 2);
        EXPECT_EQ(save->UnfinishedLevelData->PlacedBuildings.size(), 2u);
    }
    EXPECT_EQ(CardRowsOffered(), 3);
    EXPECT_LT(GrassIn(Shot("dungeon-2-fought")), 100) << "the Dungeon's stone, not grass";

    LeaveBattleAfterWave(49);
    WeakEnemies();
    Launch("dungeon-last-wave", "dungeon_last_wave_won.txt", 1400,
           {{400, "dungeon-50-fought"},      // the boss wave: dragons and the rest of the Dungeon's kinds
            {620, "dungeon-50-revive"},      // the base broken: the revive offer
            {960, "dungeon-cleared"},        // the victory popup
            {1180, "map-dungeon-cleared"},   // the map on the cleared Dungeon, no new chapter
            {1390, "dungeon-again"}});       // the Dungeon's first card row again
    if (HasFatalFailure()) return;

    // Cleared, with nothing after it to unlock or choose.
    EXPECT_EQ(Progress("Dungeon"), 51);
    EXPECT_EQ(Progress("Desert"), 51);
    EXPECT_EQ(Store()->GetInt("NewLevelUnlocked", 0), 0);
    EXPECT_NE(Read("analytics-events.jsonl").find("LevelCompletion_Success"), std::string::npos);
    EXPECT_EQ(Read("analytics-events.jsonl").find("PlayCountBeforeNewLevelUnlock"), std::string::npos);
    const Picture victory = Shot("dungeon-cleared");
    const unsigned char* header = victory.At(270, 136);
    EXPECT_TRUE(header[1] > header[0] + 80 && header[1] > header[2] + 50) << "the green header of the victory";
    int cleared = 0;
    const Picture map = Shot("map-dungeon-cleared");
    for (int y = 400; y < 428; ++y)
        for (int x = 200; x < 340; ++x) cleared += Green(map.At(x, y)) ? 1 : 0;
    EXPECT_GT(cleared, 50) << "the map's green \"Cleared!\"";
    EXPECT_TRUE(Green(map.At(200, 492))) << "its PLAY";

    // PLAY started the Dungeon anew: the saved battle is gone and a new card row is offered.
    const std::unique_ptr<PlayerData> save = Saved();
    EXPECT_EQ(save->SelectedCampaignLevel, std::optional<std::string>("Dungeon"));
    EXPECT_EQ(save->WorldToPlay, std::optional<std::string>("Dungeon"));
    EXPECT_FALSE(save->UnfinishedLevelData && save->UnfinishedLevelData->IsValid);
    EXPECT_EQ(CardRowsOffered(), 5) << "the last wave's row and the new battle's first";
    EXPECT_LT(GrassIn(Shot("dungeon-again")), 100);
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

// A late Arctic battle on a long path, as the game kept it: seven machine guns and a path grown by
// seven pieces to the grid's top row, where the enemies' gate stands under the wave counter. Resumed
// at wave 28, the wave comes through the gate in sight, walks the whole path and is won; the battle
// is kept again after it on the same path, and its next card row is offered.
TEST_F(CampaignWorldsByTouchTest, ALateArcticWaveOnALongPathComesThroughItsGateInSightAndIsWon) {
    SaveOfAPlayerWhoReached("Arctic");
    if (HasFatalFailure()) return;
    EditSave([](PlayerData& save) { HoldBattle(save, "Arctic", "arctic_late_long_path.json"); });
    const std::unique_ptr<PlayerData> before = Saved();
    ASSERT_EQ(before->UnfinishedLevelData->LastClearedWaveNumber, 27);
    Launch("arctic-late", "arctic_late_long_path.txt", 700,
           {{340, "arctic-28-gate"},     // the wave's first enemies at the gate on the top row
            {480, "arctic-28-fought"}}); // the wave along the path, the machine guns firing
    if (HasFatalFailure()) return;

    // The gate's pink portal between the top row's towers, clear of the wave counter above it.
    for (const char* shot : {"arctic-28-gate", "arctic-28-fought"}) {
        SCOPED_TRACE(shot);
        const Picture battle = Shot(shot);
        int portal = 0;
        for (int y = 175; y < 275; y += 2)
            for (int x = 310; x < 410; x += 2) {
                const unsigned char* c = battle.At(x, y);
                portal += c[0] > 200 && c[2] > 180 && c[1] < 200 && c[0] - c[1] > 40 ? 1 : 0;
            }
        EXPECT_GT(portal, 100);
    }
    const std::unique_ptr<PlayerData> save = Saved();
    ASSERT_TRUE(save->UnfinishedLevelData && save->UnfinishedLevelData->IsValid);
    EXPECT_EQ(save->UnfinishedLevelData->LastClearedWaveNumber, 28);
    EXPECT_EQ(save->UnfinishedLevelData->PathToBaseWaypoints, before->UnfinishedLevelData->PathToBaseWaypoints);
    EXPECT_EQ(save->UnfinishedLevelData->PlacedBuildings.size(), before->UnfinishedLevelData->PlacedBuildings.size() + 1);
    EXPECT_EQ(CardRowsOffered(), 2) << "wave 28's row and wave 29's";
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

// A player with a battle left unfinished and a weekly login day to claim: the menu offers
// "Unfinished Battle" with the weekly login popup queued behind it. Continue leaves for the battle,
// which goes on with its card row in the open and no popup of the menu over it; the login day
// is still there to claim.
TEST_F(CampaignWorldsByTouchTest, ContinuingTheUnfinishedBattleLeavesTheMenusOtherPopupsBehind) {
    SaveOfAPlayerWhoReached("Forest");
    if (HasFatalFailure()) return;
    LeaveBattleAfterWave(2);
    Launch("resume-continue", "menu_resume_continue.txt", 300,
           {{180, "resume-offered"},   // "Unfinished Battle" over the menu
            {250, "battle-resumed"}}); // the third wave's card row
    if (HasFatalFailure()) return;

    // The resume popup's green Continue over the menu.
    EXPECT_TRUE(Green(Shot("resume-offered").At(300, 597))) << "Continue";
    // The battle at the third wave's card row, which no popup darkens: the Forest's grass and
    // the cards' row in full light.
    EXPECT_EQ(CardRowsOffered(), 1);
    for (const char* shot : {"battle-resumed", "resume-continue-end"}) {
        SCOPED_TRACE(shot);
        const Picture battle = Shot(shot);
        EXPECT_GT(GrassIn(battle), 1000);
    }
    const std::unique_ptr<PlayerData> save = Saved();
    ASSERT_TRUE(save->UnfinishedLevelData && save->UnfinishedLevelData->IsValid);
    EXPECT_EQ(save->UnfinishedLevelData->LastClearedWaveNumber, 2);
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

} // namespace
