// A player's run through the main menu under a virtual display: the real program, a save with
// a few worlds and cards, scripted touches with a fixed frame time, and what the save and the
// last frame show afterwards.
//
// The journey is a list of steps, each a few taps one second apart; a step's checks read the
// save written by the run and the final screenshot. To add a part of the menu, put its step
// before the last one (the shop, whose screenshot ends the run) with its taps and checks.
#include "app/GameRun.h"
#include "battle/tutorial/TutorialController.h"
#include "engine/SqlitePreferenceStore.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

using gamerun::Picture;

// The menu's accent yellow (a selected tab button).
bool Yellow(const Picture& pic, int x, int yFromTop) {
    const unsigned char* p = pic.At(x, yFromTop);
    return p[0] > 200 && p[1] > 160 && p[2] < 110;
}

// Runs a tool of the build and returns its output (the exit code must be 0).
std::string RunTool(const std::string& args) {
    gamerun::Result r{-1, {}};
    const std::string cmd = std::string(VARNOK_BINARY_DIR) + "/leveldata " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {};
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.output += buf;
    r.exitCode = WEXITSTATUS(pclose(p));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return r.output;
}

int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

struct Tap {
    int x, y; // pixels from the window's top-left corner
};

struct Step {
    std::string name;
    std::vector<Tap> taps;
    // Reads the save before and after the run, and the last frame.
    std::function<void(const json& before, const json& after, const Picture& shot)> check;
};

int Amount(const json& save, const char* currency) { return save["inventory"]["_currencies"].value(currency, 0); }

class MenuJourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        dir = gamerun::TempDataDir("menu-journey");
        png = dir + "-shot.png";
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        std::filesystem::remove(png);
        std::filesystem::remove(dir + "-save.json");
        std::filesystem::remove(dir + "-input.txt");
    }

    // The fixture save, its clocks set to now: the idle reward has gathered two hours and the
    // energy is full.
    json StartingSave() const {
        std::ifstream in(std::string(VARNOK_FIXTURES_DIR) + "/menu/menu_save.json");
        json save = json::parse(in);
        save["lastIdleRewardClaimTimestamp"] = Now() - 2 * 3600;
        save["lastEnergyRegenTimestamp"] = Now();
        return save;
    }

    std::string dir, png;
};

TEST_F(MenuJourneyTest, APlayerClaimsTheLoginAndIdleRewardsAndOpensTheShop) {
    const std::vector<Step> journey = {
        {"the notification prompt of a first launch is refused", {{371, 460}}, nullptr},
        {"the weekly login opens by itself; day 1 is claimed and the popups closed",
         {{99, 505}, {270, 652}, {510, 170}},
         [](const json&, const json& after, const Picture&) {
             EXPECT_EQ(after["weeklyLoginQuestData"]["claimedDays"], json::array({1}));
         }},
        {"the idle reward is opened from the map, claimed and the popups closed",
         {{170, 690}, {270, 678}, {270, 652}, {500, 210}},
         [](const json& before, const json& after, const Picture&) {
             // Two hours at 60 coins and 1 gem an hour (and a little while the run played),
             // with day 1's 150 coins.
             const int coins = Amount(after, "Coin") - Amount(before, "Coin") - 150;
             EXPECT_GE(coins, 120);
             EXPECT_LT(coins, 130);
             EXPECT_EQ(Amount(after, "Gem") - Amount(before, "Gem"), 2);
             EXPECT_GE(after["lastIdleRewardClaimTimestamp"].get<int64_t>(), Now() - 120);
         }},
        {"the shop tab is opened", {{66, 820}}, [](const json&, const json&, const Picture& shot) {
             // The shop's tab button is the selected (yellow) one, the map's no longer.
             EXPECT_TRUE(Yellow(shot, 30, 800));
             EXPECT_FALSE(Yellow(shot, 200, 800));
         }},
    };

    // A first launch makes the data folder, then the save is written into it.
    gamerun::Result first = gamerun::RunGame("--headless --frames 5 --data-dir " + dir, false);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const json before = StartingSave();
    std::ofstream(dir + "-save.json") << before.dump();
    RunTool("save write " + dir + "-save.json --data-dir " + dir);
    {
        // This player has been through the tutorials, so no lesson's hand stands in the way.
        engine::SqlitePreferenceStore store(std::filesystem::path(dir) / "preferences.sqlite3");
        for (int i = 0; i < varnok::TutorialController::TutorialCount; ++i) {
            store.SetInt(varnok::TutorialController::BuildTutorialKeyFor(static_cast<varnok::TutorialController::Tutorial>(i)), 1);
        }
    }

    // The menu is up by 10 s; one tap a second from then, the last frame 1.5 s after the last.
    std::ofstream input(dir + "-input.txt");
    float at = 10.0f;
    for (const Step& step : journey) {
        input << "# " << step.name << "\n";
        for (const Tap& tap : step.taps) {
            input << at << "s 0 down " << tap.x << " " << tap.y << "\n" << at + 0.1f << "s 0 up " << tap.x << " " << tap.y << "\n";
            at += 1.0f;
        }
    }
    input.close();
    const float frameTime = 0.033f;
    const int frames = static_cast<int>((at + 0.5f) / frameTime);
    gamerun::Result run = gamerun::RunGame("--fixed-dt 0.033 --frames " + std::to_string(frames) + " --input " + dir + "-input.txt" +
                                               " --screenshot " + png + " --data-dir " + dir,
                                           true);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json after = json::parse(RunTool("save show --data-dir " + dir));
    const Picture shot = gamerun::LoadPicture(png);
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    for (const Step& step : journey) {
        SCOPED_TRACE(step.name);
        if (step.check) step.check(before, after, shot);
    }
}

} // namespace
