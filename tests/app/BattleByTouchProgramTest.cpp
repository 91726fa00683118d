#include "GameRun.h"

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
class BattleByTouchProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        dir = TempDataDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        png = dir + "-frame.png";
    }
    void TearDown() override {
        fs::remove_all(dir);
        fs::remove(png);
    }
    // Plays the touch file for `frames` frames and reads the last one; empty when the run failed.
    Picture Play(const std::string& touches, int frames) {
        const Result r = RunGame("--frames " + std::to_string(frames) + " --fixed-dt 0.0166667 --input " +
                                     std::string(VARNOK_FIXTURES_DIR) + "/input/" + touches + " --screenshot " + png + " --data-dir " + dir,
                                 true);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        Picture picture = LoadPicture(png);
        EXPECT_EQ(picture.width, 540);
        return picture;
    }
    std::unique_ptr<engine::SqlitePreferenceStore> Store() const {
        return std::make_unique<engine::SqlitePreferenceStore>(fs::path(dir) / "preferences.sqlite3");
    }
    static bool Grass(const unsigned char* c) { return c[1] > c[0] + 40 && c[1] > c[2] + 40; }
    static bool Sand(const unsigned char* c) { return c[0] > 180 && c[1] > 150 && c[2] > 100 && c[0] > c[2] + 40; }
    static bool Stone(const unsigned char* c) { return std::abs(c[0] - c[2]) < 40 && c[1] < c[2] + 30 && c[0] > 60 && c[0] < 200; }

    std::string dir, png;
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
    ASSERT_EQ(RunGame("--headless --frames 5 --fixed-dt 0.02 --data-dir " + dir, false).exitCode, 0);
    Json forest;
    std::ifstream(fs::path(VARNOK_FIXTURES_DIR) / "input" / "forest_after_wave_two.json") >> forest;
    {
        auto store = Store();
        Json save = Json::parse(store->GetString("PlayerData", "{}"));
        save["worldToPlay"] = "Forest";
        save["unfinishedLevelData"] = forest;
        store->SetString("PlayerData", save.dump());
    }
    // Seen just after the drop, before the card row has opened over the grid again.
    const Picture picture = Play("forest_resume_drag_and_pan.txt", 275);
    ASSERT_EQ(picture.width, 540);
    EXPECT_FALSE(Grass(picture.At(270, 545))) << "the carried tower at its new cell";
    EXPECT_FALSE(Grass(picture.At(30, 790))) << "the other restored tower";
    EXPECT_TRUE(Stone(picture.At(160, 840))) << "the base";

    const Json after = Json::parse(Store()->GetString("PlayerData", "{}"));
    EXPECT_EQ(after["unfinishedLevelData"], forest);
}

} // namespace
