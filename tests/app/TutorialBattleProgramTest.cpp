#include "GameRun.h"

#include "engine/SqlitePreferenceStore.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace gamerun;
namespace fs = std::filesystem;

// The tutorial battle as a new player meets it: from an empty data folder, by touch at a fixed
// frame time, through its three lessons and its five waves to the victory popup.
TEST(TutorialBattleProgramTest, ANewPlayerWinsTheTutorialBattleByTouch) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    const std::string dir = TempDataDir("tutorial-victory"), png = dir + "-victory.png";
    const Result run = RunGame("--frames 6060 --fixed-dt 0.0166667 --input " + std::string(VARNOK_FIXTURES_DIR) +
                                   "/input/tutorial_battle_to_victory.txt --screenshot " + png + " --data-dir " + dir,
                               true);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // A card row at every wave, each with the tutorial's tower and path cards.
    int cardStages = 0;
    std::ifstream log(fs::path(dir) / "varnok.log");
    for (std::string line; std::getline(log, line);) {
        if (line.rfind("Cards offered:", 0) != 0) continue;
        ++cardStages;
        EXPECT_EQ(line, "Cards offered: BuildMachineGunTower BuildStraight1X1Path");
    }
    EXPECT_EQ(cardStages, 5);

    {
        engine::SqlitePreferenceStore store(fs::path(dir) / "preferences.sqlite3");
        for (const char* lesson : {"tvk_tutorial_PlaceTowerTutorial", "tvk_tutorial_PlacePathTutorial", "tvk_tutorial_ReplaceTurretTutorial"}) {
            EXPECT_EQ(store.GetInt(lesson, 0), 1) << lesson << " is done";
        }
    }

    // The victory popup after its opening: the green header over the level and, last of all
    // once the statistics have counted up, the blue button back to the menu.
    const Picture picture = LoadPicture(png);
    ASSERT_EQ(picture.width, 540);
    const unsigned char* header = picture.At(270, 136);
    EXPECT_TRUE(header[1] > header[0] + 80 && header[1] > header[2] + 50) << "the header";
    const unsigned char* button = picture.At(270, 758);
    EXPECT_TRUE(button[2] > 200 && button[0] < 100) << "the main menu button";
    const unsigned char* panel = picture.At(60, 500);
    EXPECT_TRUE(panel[0] < 60 && panel[1] < 60 && panel[2] < 90) << "the popup's dark panel";

    fs::remove_all(dir);
    fs::remove(png);
}

} // namespace
