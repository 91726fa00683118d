// A new player's journey by touch under a virtual display, over launches sharing one data folder
// that starts empty: the loading panel, the tutorial battle through every lesson (the first tower,
// the path, moving the tower, a skill) to its victory popup and the main menu with its first
// lesson; after a restart the menu's five lessons, the first campaign world started from PLAY
// and its first wave cleared; and after one more restart the battle resumed where it was. Each run at a fixed frame time plays the same way every time, so a picture of a chosen
// frame shows the lesson the player is in; VARNOK_JOURNEY_SHOTS names a folder to keep them in.
#include "GameRun.h"

#include "battle/tutorial/TutorialController.h"
#include "engine/SqlitePreferenceStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using varnok::TutorialController;
using T = TutorialController::Tutorial;

// Where the lesson text box stands: high, or low when the hand points at the upper half.
enum class Text { None, High, Low };

// The lesson text box's thin yellow outline at the top edge of its place, the dark box under it
// (a popup's yellow header is yellow through).
bool OutlineAt(const gamerun::Picture& pic, int y) {
    const unsigned char* line = pic.At(270, y);
    const unsigned char* box = pic.At(270, y + 8);
    return line[0] > 200 && line[1] > 180 && line[2] < 140 && box[0] < 90 && box[1] < 90;
}
Text LessonText(const gamerun::Picture& pic) {
    if (OutlineAt(pic, 257)) return Text::High;
    if (OutlineAt(pic, 595)) return Text::Low;
    return Text::None;
}

struct Point {
    int x, y;
};

// The pressing hand's tap ring, a tinted disc with a white rim around the fingertip, centred
// within a few pixels of `at`. Open and pressing hands take turns, so a lesson's pictures are
// taken in pairs and one of them is expected to show the ring.
bool TapRingAround(const gamerun::Picture& pic, Point at, int search = 14) {
    auto white = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= pic.width || y >= pic.height) return false;
        const unsigned char* p = pic.At(x, y);
        return p[0] > 225 && p[1] > 225 && p[2] > 225;
    };
    constexpr float Pi = 3.14159265f;
    for (int dy = -search; dy <= search; dy += 2) {
        for (int dx = -search; dx <= search; dx += 2) {
            const int cx = at.x + dx, cy = at.y + dy;
            // The rim: white on nearly every ray from the centre...
            int rim = 0;
            for (int a = 0; a < 24; ++a) {
                const float t = a * Pi / 12.0f;
                for (int r = 22; r < 30; ++r) {
                    if (white(cx + static_cast<int>(r * std::cos(t)), cy + static_cast<int>(r * std::sin(t)))) {
                        ++rim;
                        break;
                    }
                }
            }
            // ...around a tinted inside, which a plain white patch is not.
            int inside = 0;
            for (int a = 0; a < 8; ++a) {
                const float t = a * Pi / 4.0f;
                for (int r : {4, 10, 15}) inside += white(cx + static_cast<int>(r * std::cos(t)), cy + static_cast<int>(r * std::sin(t)));
            }
            if (rim >= 18 && inside <= 6) return true;
        }
    }
    return false;
}

// A moment of a launch to keep as pictures: two frames, the hand expected to tap (its ring shown
// in one of them) near `hand` when given, and whether the lesson text box shows.
struct Lesson {
    const char* name;
    int frame;
    std::optional<Point> hand;
    Text text;
};

class NewPlayerJourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        dir = gamerun::TempDataDir("new-player");
        fs::remove_all(dir);
        shots.Open(dir + "-shots");
    }
    void TearDown() override {
        fs::remove_all(dir);
        shots.Close();
    }

    std::string ShotPath(const std::string& name) const { return shots.PathOf(name); }

    // One launch on the shared data folder: the touch file for `frames` frames of `frameTime`
    // seconds, the lessons' pictures on the way and the last frame as "<launch>-end".
    void Launch(const std::string& launch, const std::string& touches, int frames, const char* frameTime, const std::vector<Lesson>& lessons) {
        std::string args = std::string("--fixed-dt ") + frameTime + " --frames " + std::to_string(frames) + " --input " +
                           VARNOK_FIXTURES_DIR + "/input/" + touches + " --data-dir " + dir + " --screenshot " + ShotPath(launch + "-end");
        for (const Lesson& l : lessons) {
            for (int i = 0; i < 2; ++i) {
                args += " --screenshot-at " + std::to_string(l.frame + 2 * i) + " " + ShotPath(std::string(l.name) + "-" + std::to_string(i + 1));
            }
        }
        const gamerun::Result run = gamerun::RunGame(args, true);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        for (const Lesson& l : lessons) {
            const gamerun::Picture first = gamerun::LoadPicture(ShotPath(std::string(l.name) + "-1"));
            const gamerun::Picture second = gamerun::LoadPicture(ShotPath(std::string(l.name) + "-2"));
            ASSERT_EQ(first.height, 960) << l.name;
            ASSERT_EQ(second.height, 960) << l.name;
            EXPECT_EQ(LessonText(first), l.text) << l.name;
            EXPECT_EQ(LessonText(second), l.text) << l.name;
            if (l.hand) {
                EXPECT_TRUE(TapRingAround(first, *l.hand) || TapRingAround(second, *l.hand)) << l.name << ": the hand taps there";
            }
        }
    }
    gamerun::Picture Shot(const std::string& name) const { return shots.Load(name); }

    std::vector<T> Marks() const {
        engine::SqlitePreferenceStore store(fs::path(dir) / "preferences.sqlite3");
        std::vector<T> marks;
        for (int i = 0; i < TutorialController::TutorialCount; ++i) {
            if (store.HasKey(TutorialController::BuildTutorialKeyFor(static_cast<T>(i)))) marks.push_back(static_cast<T>(i));
        }
        return marks;
    }
    nlohmann::json Save() const {
        engine::SqlitePreferenceStore store(fs::path(dir) / "preferences.sqlite3");
        return nlohmann::json::parse(store.GetString("PlayerData", "{}"));
    }
    int Coins() const { return Save()["inventory"]["_currencies"].value("Coin", -1); }
    // The card rows offered in the log, from the `skip`-th on (the log grows over the launches).
    std::vector<std::string> CardOffers(size_t skip = 0) const {
        std::vector<std::string> offers;
        std::istringstream log(Read("varnok.log"));
        for (std::string line; std::getline(log, line);) {
            if (line.rfind("Cards offered:", 0) == 0) offers.push_back(line);
        }
        offers.erase(offers.begin(), offers.begin() + std::min(skip, offers.size()));
        return offers;
    }
    std::string Read(const std::string& file) const {
        std::ifstream in(fs::path(dir) / file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string dir;
    gamerun::ShotFolder shots;
};

TEST_F(NewPlayerJourneyTest, ANewPlayerIsTaughtFromTheTutorialBattleToTheFirstCampaignWaveAndResumesAfterARestart) {
    // The first launch, at 15 frames a second: the loading panel, the tutorial battle's lessons
    // where the hand shows them, its victory popup, and the main menu's first lesson.
    Launch("launch1", "new_player_first_launch.txt", 1900, "0.066",
           {
               {"loading", 15, std::nullopt, Text::None},                  // the loading panel, its bar still empty
               {"battle-1-tower-card", 118, Point{184, 634}, Text::High},   // "Tap a tower card to build a new one"
               {"battle-2-place-tower", 146, Point{294, 776}, Text::High},  // "Tap 'Place' to build the tower"
               {"battle-3-drag-path", 419, Point{334, 528}, Text::High},    // "Extend the path by dragging to its end", at its end
               {"battle-4-place-path", 500, Point{354, 666}, Text::High},   // "Tap 'Place' to set the path"
               {"battle-5-lift-tower", 750, Point{188, 743}, Text::High},   // "Tap your tower to lift it", the card row hidden
               {"battle-6-move-tower", 782, Point{438, 670}, Text::High},   // "Drag to move turrets", to the lesson's square
               {"battle-7-aim-skill", 1616, Point{258, 670}, Text::None},  // the lightning in hand: the lesson's square, no text
               {"battle-8-use-skill", 1634, Point{363, 768}, Text::None},  // the lightning over that square: Use
               {"battle-9-victory", 1760, std::nullopt, Text::None},       // "Tutorial Cleared!"
               {"menu-1-perks-tab", 1884, Point{352, 818}, Text::High},     // "Tap 'Perks' to view perks"
           });
    if (HasFatalFailure()) return;

    // The loading panel: the yellow tower of its emblem over the dark blue, the bar still empty.
    const gamerun::Picture loading = Shot("loading-1");
    const unsigned char* emblem = loading.At(245, 300);
    EXPECT_TRUE(emblem[0] > 230 && emblem[1] > 170 && emblem[2] < 90) << "the emblem";
    const unsigned char* bar = loading.At(100, 825);
    EXPECT_TRUE(bar[0] < 40 && bar[1] < 40 && bar[2] < 50) << "the empty bar";

    // The victory popup after its opening: the green header over the level and, last of all
    // once the statistics have counted up, the blue button back to the menu.
    const gamerun::Picture victory = Shot("battle-9-victory-1");
    const unsigned char* header = victory.At(270, 136);
    EXPECT_TRUE(header[1] > header[0] + 80 && header[1] > header[2] + 50) << "the header";
    const unsigned char* button = victory.At(270, 758);
    EXPECT_TRUE(button[2] > 200 && button[0] < 100) << "the main menu button";
    const unsigned char* panel = victory.At(60, 500);
    EXPECT_TRUE(panel[0] < 60 && panel[1] < 60 && panel[2] < 90) << "the popup's dark panel";

    // A card row at every wave, each with the tutorial's tower and path cards.
    const std::vector<std::string> tutorialOffers = CardOffers();
    EXPECT_EQ(tutorialOffers, std::vector<std::string>(5, "Cards offered: BuildMachineGunTower BuildStraight1X1Path"));
    // Every lesson found what it points at.
    EXPECT_EQ(Read("varnok.log").find("skipped"), std::string::npos) << Read("varnok.log");
    EXPECT_EQ(Read("varnok.log").find("target is gone"), std::string::npos) << Read("varnok.log");

    // The level was won with its waves all reached, and its end wrote the battle's three marks;
    // the menu's lessons are all still to come.
    EXPECT_NE(Read("analytics-events.jsonl").find("LevelCompletion_Success"), std::string::npos);
    int reached = 0;
    for (const auto& level : Save().value("levelProgresses", nlohmann::json::array())) {
        if (level.value("levelName", "") == "Tutorial") reached = level.value("maxReachedWave", 0);
    }
    EXPECT_GE(reached, 5);
    EXPECT_EQ(Marks(), (std::vector<T>{T::PlacePathTutorial, T::PlaceTowerTutorial, T::ReplaceTurretTutorial}));
    const int coinsAfterTutorial = Coins();

    // The second launch opens on the main menu, where the lessons go on at the first one:
    // perk, upgrade, chest, deck and play, each tab and button where the hand shows it.
    Launch("launch2", "new_player_menu_lessons_and_first_wave.txt", 1060, "0.066",
           {
               {"menu-1-perks-tab-again", 154, Point{352, 818}, Text::High},  // "Tap 'Perks' to view perks"
               {"menu-2-perk", 174, Point{148, 666}, Text::High},             // "Tap this perk for details"
               {"menu-3-unlock-perk", 188, Point{156, 569}, Text::High},      // "Tap 'Unlock' to unlock the perk!"
               {"menu-4-inventory-tab", 204, Point{473, 818}, Text::High},    // "Tap 'Inventory' to view towers"
               {"menu-5-machine-gun-card", 218, Point{103, 265}, Text::Low},  // "Tap this card to select it"
               {"menu-6-card-upgrade", 236, Point{102, 409}, Text::Low},      // "Tap 'Upgrade' to reach Level 2!"
               {"menu-7-popup-upgrade", 252, Point{388, 818}, Text::High},    // "Tap 'Upgrade' to level up"
               {"menu-8-shop-tab", 268, Point{66, 818}, Text::High},          // "Tap 'Shop' to claim rewards!"
               {"menu-9-open-chest", 292, Point{104, 443}, Text::Low},        // "Tap 'Open' to unlock the chest!"
               {"menu-10-inventory-tab", 344, Point{473, 818}, Text::High},   // "Tap 'Inventory' to view towers", the earnings closed
               {"menu-11-reserve-tower", 368, Point{185, 428}, Text::Low},    // "Tap the tower in your inventory"
               {"menu-12-add-to-deck", 400, Point{185, 635}, Text::High},     // "Tap 'Add' to place the tower in your deck"
               {"menu-13-map-tab", 416, Point{186, 818}, Text::High},         // "Tap 'Battle' to start!"
               {"menu-14-play", 442, Point{268, 490}, Text::High},            // "Your next adventure awaits! Good Luck!"
               {"forest-1-wave-fought", 760, std::nullopt, Text::None},      // the machine gun firing at the first wave
           });
    if (HasFatalFailure()) return;
    EXPECT_EQ(Marks().size(), 8u) << "every lesson that is ever marked";
    EXPECT_EQ(Read("varnok.log").find("skipped"), std::string::npos) << Read("varnok.log");
    // The perk and the upgrade were paid for in coins; the chest brought some.
    EXPECT_EQ(Save()["unlockedPerks"].size(), 1u);
    EXPECT_NE(Coins(), coinsAfterTutorial);
    // The first wave was cleared and the game was closed at the second one's card row: the save
    // holds the battle as it stood after the cleared wave, the tower from the card row in it.
    EXPECT_EQ(Save().value("worldToPlay", ""), "Forest");
    const nlohmann::json unfinished = Save().value("unfinishedLevelData", nlohmann::json::object());
    EXPECT_TRUE(unfinished.value("isValid", false)) << unfinished.dump();
    EXPECT_EQ(unfinished.value("lastClearedWaveNumber", 0), 1);
    ASSERT_EQ(unfinished.value("placedBuildings", nlohmann::json::array()).size(), 1u);
    EXPECT_EQ(unfinished["placedBuildings"][0]["buildingId"]["value"], "MachineGunTower");
    const std::vector<std::string> forestOffers = CardOffers(tutorialOffers.size());
    EXPECT_EQ(forestOffers.size(), 2u) << "the first two waves' card rows";
    const gamerun::Picture secondWave = Shot("launch2-end");
    EXPECT_EQ(LessonText(secondWave), Text::None);
    const int coinsBeforeClosing = Coins();

    // The third launch: the menu shows no lesson any more and offers the unfinished battle, which
    // goes on at the second wave's card row with the tower where it was.
    Launch("launch3", "new_player_resumes.txt", 400, "0.066",
           {
               {"resume-popup", 180, std::nullopt, Text::None},  // "Unfinished Battle": Give Up or Continue
           });
    if (HasFatalFailure()) return;
    const gamerun::Picture resume = Shot("resume-popup-1");
    const unsigned char* giveUp = resume.At(100, 597);
    EXPECT_TRUE(giveUp[0] > 180 && giveUp[1] < 110) << "the red Give Up";
    const unsigned char* carryOn = resume.At(300, 597);
    EXPECT_TRUE(carryOn[1] > 150 && carryOn[0] < 110) << "the green Continue";
    EXPECT_EQ(Marks().size(), 8u);
    EXPECT_EQ(Coins(), coinsBeforeClosing);
    const std::vector<std::string> resumedOffers = CardOffers(tutorialOffers.size() + forestOffers.size());
    EXPECT_EQ(resumedOffers.size(), 1u) << "the second wave's card row, offered again";
    EXPECT_EQ(Save().value("unfinishedLevelData", nlohmann::json::object()).value("lastClearedWaveNumber", 0), 1);
    EXPECT_EQ(LessonText(Shot("launch3-end")), Text::None);
}

// A new player who takes the tutorial's lightning and puts it back with Cancel: nothing is left
// to aim, so the hand stops tapping the lesson's square; the lightning taken again is taught from
// that square (the camera has come down to the lightning, so it shows between Cancel and Use) and
// then Use, as the first time.
TEST_F(NewPlayerJourneyTest, ALightningPutBackInTheTutorialLeavesTheLessonsSquareUntilItIsTakenAgain) {
    const Point square{258, 670};
    Launch("cancel", "new_player_cancels_the_skill.txt", 1700, "0.066",
           {
               {"cancel-1-aim-skill", 1616, square, Text::None},               // the lightning in hand: the lesson's square
               {"cancel-2-put-back", 1628, std::nullopt, Text::None},          // Cancel pressed
               {"cancel-3-put-back", 1633, std::nullopt, Text::None},
               {"cancel-4-aim-again", 1656, Point{270, 742}, Text::None},     // taken again: the square once more
               {"cancel-5-use", 1670, Point{363, 768}, Text::None},           // held there: Use
           });
    if (HasFatalFailure()) return;
    for (const char* shot : {"cancel-2-put-back-1", "cancel-2-put-back-2", "cancel-3-put-back-1", "cancel-3-put-back-2"}) {
        EXPECT_FALSE(TapRingAround(Shot(shot), square)) << shot << ": the hand still taps the lesson's square";
    }
    EXPECT_EQ(Read("varnok.log").find("skipped"), std::string::npos) << Read("varnok.log");
}

// The tutorial battle is never kept: a new player who closes the game in its second wave finds on
// the next launch the battle begun again at its first card row, with its first lessons where they
// were the first time, and nothing of the left battle (marks, progress, coins) in the save.
TEST_F(NewPlayerJourneyTest, ATutorialBattleLeftHalfwayIsTaughtAgainFromItsFirstLessonAndKeepsNothing) {
    Launch("left", "new_player_first_launch.txt", 640, "0.066",
           {
               {"left-1-place-path", 500, Point{354, 666}, Text::High},  // the second row's lesson reached
           });
    if (HasFatalFailure()) return;
    nlohmann::json start;
    std::ifstream(fs::path(VARNOK_SOURCE_ASSETS_DIR) / "NewPlayerDataTemplate.json") >> start;
    auto check = [&](const char* when) {
        EXPECT_TRUE(Marks().empty()) << when;
        const nlohmann::json save = Save();
        EXPECT_FALSE(save.value("unfinishedLevelData", nlohmann::json::object()).value("isValid", true)) << when;
        for (const auto& level : save.value("levelProgresses", nlohmann::json::array())) {
            if (level.value("levelName", "") == "Tutorial") EXPECT_EQ(level.value("maxReachedWave", -1), 0) << when;
        }
        // The coins picked up in the battle are paid only when a battle ends.
        EXPECT_EQ(Coins(), start["inventory"]["_currencies"].value("Coin", -2)) << when;
    };
    check("after the first launch");
    const size_t firstRows = CardOffers().size();
    EXPECT_EQ(firstRows, 2u) << "the two rows of the left battle";

    Launch("again", "new_player_first_launch.txt", 160, "0.066",
           {
               {"again-1-tower-card", 118, Point{184, 634}, Text::High},   // "Tap a tower card to build a new one"
               {"again-2-place-tower", 146, Point{294, 776}, Text::High},  // "Tap 'Place' to build the tower"
           });
    if (HasFatalFailure()) return;
    EXPECT_EQ(CardOffers(firstRows), std::vector<std::string>{"Cards offered: BuildMachineGunTower BuildStraight1X1Path"});
    check("after the second launch");
}

} // namespace
