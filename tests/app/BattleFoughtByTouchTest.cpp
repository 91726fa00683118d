#include "TouchedRun.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

namespace {

using namespace gamerun;

// Campaign battles fought in the game itself under a virtual display, a resumed Forest battle
// played by a touch file at a fixed frame time: a tower is taken from the card row and put
// down with the build buttons, the wave is fought, and what the fight left shows in the last
// frame and in the save.
class BattleFoughtByTouchTest : public TouchedRunTest {
protected:
    // A resumed Forest battle after its second cleared wave, its record changed by `edit`.
    void ResumeForest(const std::function<void(Json&)>& edit = {}) {
        std::filesystem::remove_all(dir);
        forest = SaveLeftForestBattle(dir, edit);
    }
    Json SavedLevel() const { return Json::parse(Store()->GetString("PlayerData", "{}"))["unfinishedLevelData"]; }
    // Pixels of a colour within a box of the frame.
    static int Count(const Picture& p, int x0, int y0, int x1, int y1, bool (*is)(const unsigned char*)) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += is(p.At(x, y)) ? 1 : 0;
        return n;
    }
    static bool BarRed(const unsigned char* c) { return c[0] > 180 && c[1] < 80 && c[2] < 80; }
    static bool BarGreen(const unsigned char* c) { return c[1] > 170 && c[0] < 120 && c[2] < 120; }
    static bool Stone(const unsigned char* c) { return std::abs(c[0] - c[2]) < 40 && c[1] < c[2] + 30 && c[0] > 60 && c[0] < 200; }

    Json forest;
};

// The third wave is fought with a tower taken from the card row: mid-wave a hit enemy walks
// under its health bar, and once the wave is cleared the record holds the new tower, the third
// cleared wave and more coins than the battle had earned before.
TEST_F(BattleFoughtByTouchTest, AForestWaveIsFoughtWithATowerBuiltByTouch) {
    ResumeForest();
    const Picture fight = Play("forest_build_and_fight.txt", 700);
    ASSERT_EQ(fight.width, 540);
    // The bar: a straight run of its red fill over the path near the gate, where the towers'
    // shots first reach the enemies.
    int longestRun = 0;
    for (int y = 400; y < 560; ++y) {
        int run = 0;
        for (int x = 40; x < 220; ++x) {
            run = BarRed(fight.At(x, y)) ? run + 1 : 0;
            longestRun = std::max(longestRun, run);
        }
    }
    EXPECT_GE(longestRun, 12) << "a health bar over a hit enemy (an enemy's own red is narrower)";
    EXPECT_EQ(SavedLevel()["lastClearedWaveNumber"], 2) << "the wave is still being fought";

    ResumeForest();
    Play("forest_build_and_fight.txt", 1000);
    const Json after = SavedLevel();
    EXPECT_EQ(after["lastClearedWaveNumber"], 3);
    ASSERT_EQ(after["placedBuildings"].size(), 3u);
    EXPECT_EQ(after["placedBuildings"][2]["buildingId"]["value"], "MachineGunTower");
    EXPECT_GT(after["earnedResources"]["Coin"].get<int>(), forest["earnedResources"]["Coin"].get<int>()) << "coins collected";
}

// With a tower built, a finger drawn down the screen twice would carry the view up the grid and
// leave the base under the buttons along the bottom: the view stops where the base and its
// health (400 of 1000) stand whole above them.
TEST_F(BattleFoughtByTouchTest, ASwipeUpTheGridKeepsTheBaseAndItsHealthAboveTheButtons) {
    ResumeForest();
    const Picture swiped = Play("forest_swiped_past_the_base.txt", 520);
    ASSERT_EQ(swiped.width, 540);
    EXPECT_GT(Count(swiped, 295, 667, 405, 679, BarGreen), 300) << "the base's bar, two fifths full";
    EXPECT_GT(Count(swiped, 320, 700, 390, 770, Stone), 2400) << "the base's walls";
}

// A base left at 5 health breaks in the thirteenth wave and the revive popup opens; tapping
// Revive plays the advertisement, and closing it once it has run to its end brings the base
// back whole: the wave is then cleared and saved with the revive spent.
TEST_F(BattleFoughtByTouchTest, ABaseBrokenByAWaveIsRevivedByWatchingTheAdvertisement) {
    const auto nearlyGone = [](Json& level) {
        level["baseHp"] = 5.0;
        level["placedBuildings"] = Json::array();
        level["lastClearedWaveNumber"] = 12;
    };
    ResumeForest(nearlyGone);
    const Picture revived = Play("forest_base_broken_and_revived.txt", 2520);
    ASSERT_EQ(revived.width, 540);
    const Json after = SavedLevel();
    EXPECT_EQ(after["usedReviveChances"], 1);
    EXPECT_EQ(after["lastClearedWaveNumber"], 13);
    EXPECT_GT(after["baseHp"].get<double>(), 900.0) << "revived at full health (1000)";
    EXPECT_GT(Count(revived, 295, 667, 405, 679, BarGreen), 600) << "the base's bar full again, above the buttons along the bottom";
}

} // namespace
