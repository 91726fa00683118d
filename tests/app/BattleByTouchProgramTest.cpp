#include "TouchedRun.h"

#include "engine/SqlitePreferenceStore.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using namespace gamerun;
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The game itself under a virtual display, played by a touch file at a fixed frame time.
class BattleByTouchProgramTest : public TouchedRunTest {
protected:
    // The offers the run logged, one line per card stage or redraw.
    static std::vector<std::string> OffersLogged(const std::string& dataDir) {
        std::vector<std::string> offers;
        std::ifstream log(fs::path(dataDir) / "varnok.log");
        for (std::string line; std::getline(log, line);) {
            if (line.rfind("Cards offered:", 0) == 0) offers.push_back(line);
        }
        return offers;
    }
    static bool Grass(const unsigned char* c) { return c[1] > c[0] + 40 && c[1] > c[2] + 40; }
    static bool Sand(const unsigned char* c) { return c[0] > 180 && c[1] > 150 && c[2] > 100 && c[0] > c[2] + 40; }
    static bool Stone(const unsigned char* c) { return std::abs(c[0] - c[2]) < 40 && c[1] < c[2] + 30 && c[0] > 60 && c[0] < 200; }
    // The grid's squares are a lighter green than the land around it.
    static bool GridSquare(const unsigned char* c) { return Grass(c) && c[1] > 180; }
};

// A first launch: the notice of the notifications is answered and the tutorial battle stands
// with the base low on the screen, the path running up from it and land all round.
TEST_F(BattleByTouchProgramTest, AFreshLaunchEntersTheTutorialBattle) {
    const Picture picture = Play("refuse_notifications.txt", 300);
    ASSERT_EQ(picture.width, 540);
    EXPECT_TRUE(Stone(picture.At(270, 680))) << "the base";
    EXPECT_TRUE(Sand(picture.At(245, 450))) << "the path";
    EXPECT_TRUE(Grass(picture.At(100, 420))) << "the grid, below the lesson's text";
    EXPECT_TRUE(Grass(picture.At(100, 100))) << "land above the grid";
    EXPECT_TRUE(Grass(picture.At(100, 820))) << "land below the grid, not sky";
}

// A battle left after its second cleared wave is resumed at launch; a swipe over empty ground
// pans the view, a tap picks a tower up, a drag carries it three cells up. The record stays.
TEST_F(BattleByTouchProgramTest, AResumedBattleIsPlayedByTouch) {
    const Json forest = SaveLeftForestBattle(dir);
    // Seen just after the drop, before the card row has opened over the grid again.
    const Picture picture = Play("forest_resume_drag_and_pan.txt", 275);
    ASSERT_EQ(picture.width, 540);
    EXPECT_FALSE(Grass(picture.At(420, 420))) << "the carried tower at its new cell";
    EXPECT_FALSE(Grass(picture.At(180, 660))) << "the other restored tower";
    EXPECT_TRUE(Stone(picture.At(340, 730))) << "the base";

    const Json after = Json::parse(Store()->GetString("PlayerData", "{}"));
    EXPECT_EQ(after["unfinishedLevelData"], forest);
}

// The look at the dropped tower keeps the whole grid in sight: its top rows stay on the screen
// and the base stays low, rather than the grid sliding down to the foot of the screen.
TEST_F(BattleByTouchProgramTest, TheViewKeepsTheGridInSightAfterATowerIsDropped) {
    SaveLeftForestBattle(dir);
    const Picture picture = Play("forest_resume_drag_and_pan.txt", 300);
    ASSERT_EQ(picture.width, 540);
    EXPECT_TRUE(GridSquare(picture.At(30, 320))) << "the top rows of the grid";
    EXPECT_TRUE(GridSquare(picture.At(100, 300))) << "the top rows of the grid";
    EXPECT_FALSE(Grass(picture.At(420, 420))) << "the dropped tower";
    EXPECT_TRUE(Stone(picture.At(340, 760))) << "the base, above the buttons along the bottom";
}

// Two runs of one touch file at a fixed frame time are one battle: the resumed Forest battle
// offers the same cards at its next card stage, and the towers stand turned the same way.
TEST_F(BattleByTouchProgramTest, AScriptedRunOffersTheSameCardsEveryTime) {
    const std::string again = dir + "-again", againPng = dir + "-again.png";
    SaveLeftForestBattle(dir);
    SaveLeftForestBattle(again);
    const Picture first = Play("refuse_notifications.txt", 420);
    const Picture second = Play("refuse_notifications.txt", 420, again, againPng);
    const std::vector<std::string> offers = OffersLogged(dir);
    EXPECT_EQ(OffersLogged(again), offers);
    ASSERT_FALSE(offers.empty()) << "the card row opened";
    EXPECT_GT(offers.front().size(), std::string("Cards offered:").size());
    ASSERT_EQ(first.width, second.width);
    EXPECT_TRUE(first.rgb == second.rgb) << "the two runs ended on different frames";
    fs::remove_all(again);
    fs::remove(againPng);
}

} // namespace
