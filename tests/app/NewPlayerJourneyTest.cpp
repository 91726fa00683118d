// A new player's journey by touch under a virtual display, over launches sharing one data folder
// that starts empty: the loading panel, the tutorial battle through every lesson (the first tower,
// the path, moving the tower, a skill) to its victory popup, and the main menu with its first
// lesson. Each run at a fixed frame time plays the same way every time, so a picture of a chosen
// frame shows the lesson the player is in; VARNOK_JOURNEY_SHOTS names a folder to keep them in.
#include "GameRun.h"

#include "battle/tutorial/TutorialController.h"
#include "engine/SqlitePreferenceStore.h"

#include <nlohmann/json.hpp>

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

// The lesson text box's yellow outline, at the top edge of its usual high place.
bool LessonTextShown(const gamerun::Picture& pic) {
    const unsigned char* p = pic.At(270, 257);
    return p[0] > 200 && p[1] > 180 && p[2] < 140;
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
    bool text;
};

class NewPlayerJourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        dir = gamerun::TempDataDir("new-player");
        const char* keep = std::getenv("VARNOK_JOURNEY_SHOTS");
        shots = keep && *keep ? std::string(keep) : dir + "-shots";
        keepShots = keep && *keep;
        fs::remove_all(dir);
        fs::create_directories(shots);
    }
    void TearDown() override {
        fs::remove_all(dir);
        if (!keepShots) fs::remove_all(shots);
    }

    std::string ShotPath(const std::string& name) const { return (fs::path(shots) / (name + ".png")).string(); }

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
            EXPECT_EQ(LessonTextShown(first), l.text) << l.name;
            EXPECT_EQ(LessonTextShown(second), l.text) << l.name;
            if (l.hand) {
                EXPECT_TRUE(TapRingAround(first, *l.hand) || TapRingAround(second, *l.hand)) << l.name << ": the hand taps there";
            }
        }
    }
    gamerun::Picture Shot(const std::string& name) const { return gamerun::LoadPicture(ShotPath(name)); }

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
    std::string Text(const std::string& file) const {
        std::ifstream in(fs::path(dir) / file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string dir, shots;
    bool keepShots = false;
};

TEST_F(NewPlayerJourneyTest, ANewPlayerIsTaughtByTheGameFromTheTutorialBattleToTheMainMenu) {
    // The first launch, at 15 frames a second: the loading panel, the tutorial battle's lessons
    // where the hand shows them, its victory popup, and the main menu's first lesson.
    Launch("launch1", "new_player_first_launch.txt", 1900, "0.066",
           {
               {"loading", 15, std::nullopt, false},                  // the loading panel, its bar still empty
               {"battle-1-tower-card", 118, Point{184, 634}, true},   // "Tap a tower card to build a new one"
               {"battle-2-place-tower", 146, Point{294, 776}, true},  // "Tap 'Place' to build the tower"
               {"battle-3-drag-path", 419, Point{334, 528}, true},    // "Extend the path by dragging to its end", at its end
               {"battle-4-place-path", 500, Point{354, 666}, true},   // "Tap 'Place' to set the path"
               {"battle-5-lift-tower", 750, Point{188, 743}, true},   // "Tap your tower to lift it", the card row hidden
               {"battle-6-move-tower", 782, Point{438, 670}, true},   // "Drag to move turrets", to the lesson's square
               {"battle-7-aim-skill", 1616, Point{258, 670}, false},  // the lightning in hand: the lesson's square, no text
               {"battle-8-use-skill", 1634, Point{363, 768}, false},  // the lightning over that square: Use
               {"battle-9-victory", 1760, std::nullopt, false},       // "Tutorial Cleared!"
               {"menu-1-perks-tab", 1888, Point{352, 818}, true},     // "Tap 'Perks' to view perks"
           });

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
    int cardStages = 0;
    std::istringstream log(Text("varnok.log"));
    for (std::string line; std::getline(log, line);) {
        if (line.rfind("Cards offered:", 0) != 0) continue;
        ++cardStages;
        EXPECT_EQ(line, "Cards offered: BuildMachineGunTower BuildStraight1X1Path");
    }
    EXPECT_EQ(cardStages, 5);
    // Every lesson found what it points at.
    EXPECT_EQ(Text("varnok.log").find("skipped"), std::string::npos) << Text("varnok.log");
    EXPECT_EQ(Text("varnok.log").find("target is gone"), std::string::npos) << Text("varnok.log");

    // The level was won with its waves all reached, and its end wrote the battle's three marks;
    // the menu's lessons are all still to come.
    EXPECT_NE(Text("analytics-events.jsonl").find("LevelCompletion_Success"), std::string::npos);
    int reached = 0;
    for (const auto& level : Save().value("levelProgresses", nlohmann::json::array())) {
        if (level.value("levelName", "") == "Tutorial") reached = level.value("maxReachedWave", 0);
    }
    EXPECT_GE(reached, 5);
    EXPECT_EQ(Marks(), (std::vector<T>{T::PlacePathTutorial, T::PlaceTowerTutorial, T::ReplaceTurretTutorial}));
}

} // namespace
