// A player's run through the main menu under a virtual display: the real program, a save with
// a few worlds and cards, scripted touches with a fixed frame time, and what the save and the
// last frame show afterwards.
//
// A journey is a list of steps, each a few touches one second apart; a step's checks read the
// save written by the run and the final screenshot. To add a part of the menu to a journey,
// put its step before the last one (whose screenshot ends the run) with its touches and checks.
#include "app/GameRun.h"

#include "battle/tutorial/TutorialController.h"
#include "engine/SqlitePreferenceStore.h"
#include "battle/tutorial/TutorialController.h"
#include "engine/SqlitePreferenceStore.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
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

// A tap, or a drag when it has an end point; pixels from the window's top-left corner.
struct Tap {
    int x, y;
    int toX = -1, toY = -1;
    bool IsDrag() const { return toX >= 0; }
};

Tap Drag(int x, int y, int toX, int toY) { return {x, y, toX, toY}; }

// What the run left behind: the save, the daily-challenge towers and the last frame.
struct Outcome {
    json save;
    std::string dailyChallengeSlots;
    Picture shot;
};

struct Step {
    std::string name;
    std::vector<Tap> taps;
    // Reads the save before and after the run, and the last frame.
    std::function<void(const json& before, const Outcome& after)> check;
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

    // Writes the save into a data folder made by a first launch; a player past the lessons has
    // every tutorial's mark as well.
    void PrepareDataFolder(const json& save, bool lessonsDone) {
        gamerun::Result first = gamerun::RunGame("--headless --frames 5 --data-dir " + dir, false);
        ASSERT_EQ(first.exitCode, 0) << first.output;
        std::ofstream(dir + "-save.json") << save.dump();
        RunTool("save write " + dir + "-save.json --data-dir " + dir);
        if (!lessonsDone) return;
        engine::SqlitePreferenceStore store(dir + "/preferences.sqlite3");
        for (int i = 0; i < varnok::TutorialController::TutorialCount; ++i) {
            store.SetInt(varnok::TutorialController::BuildTutorialKeyFor(static_cast<varnok::TutorialController::Tutorial>(i)), 1);
        }
    }

    // Plays the journey from frame `start` with a fixed frame time: a touch every `gap`
    // seconds, a drag's scroll given another second to come to rest, the last frame a second
    // after the last touch.
    Outcome PlayFrames(const std::vector<Step>& journey, float frameTime, int start, float gap) {
        const int second = static_cast<int>(1.0f / frameTime + 0.5f);
        const int step = static_cast<int>(gap / frameTime + 0.5f);
        std::ofstream input(dir + "-input.txt");
        int at = start;
        for (const Step& s : journey) {
            input << "# " << s.name << "\n";
            for (const Tap& tap : s.taps) {
                input << "f" << at << " 0 down " << tap.x << " " << tap.y << "\n";
                if (tap.IsDrag()) {
                    // Ten moves two frames apart, as a finger flicks the list.
                    for (int i = 1; i <= 10; ++i) {
                        input << "f" << at + 2 * i << " 0 move " << tap.x + (tap.toX - tap.x) * i / 10 << " " << tap.y + (tap.toY - tap.y) * i / 10
                              << "\n";
                    }
                    input << "f" << at + 24 << " 0 up " << tap.toX << " " << tap.toY << "\n";
                    at += second;
                } else {
                    input << "f" << at + 2 << " 0 up " << tap.x << " " << tap.y << "\n";
                }
                at += step;
            }
        }
        input.close();
        return Run(frameTime, at + second);
    }

    Outcome Run(float frameTime, int frames) {
        gamerun::Result run = gamerun::RunGame(fmt::format("--fixed-dt {} --frames {} --input {}-input.txt --screenshot {} --data-dir {}",
                                                           frameTime, frames, dir, png, dir),
                                               true);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        Outcome outcome{json::parse(RunTool("save show --data-dir " + dir)), {}, gamerun::LoadPicture(png)};
        outcome.dailyChallengeSlots = engine::SqlitePreferenceStore(dir + "/preferences.sqlite3").GetString("DailyChallangeSlots", "");
        EXPECT_EQ(outcome.shot.width, 540);
        EXPECT_EQ(outcome.shot.height, 960);
        return outcome;
    }

    static void Check(const std::vector<Step>& journey, const json& before, const Outcome& after) {
        for (const Step& step : journey) {
            SCOPED_TRACE(step.name);
            if (step.check) step.check(before, after);
        }
    }

    std::string dir, png;
};

TEST_F(MenuJourneyTest, APlayerClaimsTheLoginAndIdleRewardsAndOpensTheShop) {
    const std::vector<Step> journey = {
        {"the notification prompt of a first launch is refused", {{371, 460}}, nullptr},
        {"the weekly login opens by itself; day 1 is claimed and the popups closed",
         {{99, 505}, {270, 652}, {510, 170}},
         [](const json&, const Outcome& after) {
             EXPECT_EQ(after.save["weeklyLoginQuestData"]["claimedDays"], json::array({1}));
         }},
        {"the idle reward is opened from the map, claimed and the popups closed",
         {{170, 690}, {270, 678}, {270, 652}, {500, 210}},
         [](const json& before, const Outcome& outcome) {
             const json& after = outcome.save;
             // Two hours at 60 coins and 1 gem an hour (and a little while the run played),
             // with day 1's 150 coins.
             const int coins = Amount(after, "Coin") - Amount(before, "Coin") - 150;
             EXPECT_GE(coins, 120);
             EXPECT_LT(coins, 130);
             EXPECT_EQ(Amount(after, "Gem") - Amount(before, "Gem"), 2);
             EXPECT_GE(after["lastIdleRewardClaimTimestamp"].get<int64_t>(), Now() - 120);
         }},
        {"the shop tab is opened", {{66, 820}}, [](const json&, const Outcome& after) {
             const Picture& shot = after.shot;
             // The shop's tab button is the selected (yellow) one, the map's no longer.
             EXPECT_TRUE(Yellow(shot, 30, 800));
             EXPECT_FALSE(Yellow(shot, 200, 800));
         }},
    };

    const json before = StartingSave();
    PrepareDataFolder(before, false);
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
    const Outcome after = Run(frameTime, static_cast<int>((at + 0.5f) / frameTime));
    ASSERT_FALSE(HasFailure());
    Check(journey, before, after);
}

int Items(const json& save, const std::string& itemId) {
    int n = 0;
    for (const json& item : save["inventory"]["_items"]) {
        if (item["itemId"]["value"] == itemId) n += item.value("amount", 1);
    }
    return n;
}

const json* Item(const json& save, const std::string& itemId) {
    for (const json& item : save["inventory"]["_items"]) {
        if (item["itemId"]["value"] == itemId) return &item;
    }
    return nullptr;
}

std::vector<uint64_t> DeckCards(const json& save) {
    std::vector<uint64_t> cards;
    for (const json& slot : save["selectedDeckPersistentData"]["slots"]) cards.push_back(slot["itemInstanceId"].get<uint64_t>());
    return cards;
}

// The fixture save's cards: machine guns 0, 4 and 5 (0 in the deck), the catapult 1 (in the
// deck) and the rocket launcher 6; 10 machine-gun fragments.
TEST_F(MenuJourneyTest, APlayerBuildsADeckUpgradesAndMergesCardsAndEntersTheDailyChallenge) {
    const std::vector<Step> journey = {
        {"the notification prompt of a first launch is refused and the weekly login closed", {{371, 460}, {510, 170}}, nullptr},
        {"on the cards tab the reserve is scrolled to the rocket launcher, which is added to the deck",
         {{470, 820}, Drag(270, 600, 270, 250), {104, 190}, {104, 390}},
         [](const json&, const Outcome& after) {
             const std::vector<uint64_t> deck = DeckCards(after.save);
             EXPECT_NE(std::find(deck.begin(), deck.end(), 6u), deck.end());
         }},
        {"a machine gun of the reserve is upgraded from its menu's upgrade popup, which is closed",
         {{187, 185}, {187, 327}, {389, 820}, {510, 88}},
         [](const json& before, const Outcome& after) {
             EXPECT_EQ(Amount(after.save, "Coin"), Amount(before, "Coin") - 100);
             EXPECT_EQ(Items(after.save, "MachineGunTowerFragment"), Items(before, "MachineGunTowerFragment") - 3);
         }},
        {"back at the top the merge screen is opened, the three machine guns put in its slots and merged",
         {Drag(270, 250, 270, 700), {445, 134}, {210, 475}, {330, 475}, {450, 475}, {410, 716}, {130, 716}},
         [](const json&, const Outcome& after) {
             EXPECT_EQ(Items(after.save, "MachineGunTowerT1"), 0);
             ASSERT_EQ(Items(after.save, "MachineGunTowerT2"), 1);
             // The upgraded card went first: the new card keeps its level.
             EXPECT_EQ((*Item(after.save, "MachineGunTowerT2"))["level"], 2);
         }},
        {"from the map the daily challenge is entered with the catapult and the rocket launcher",
         {{187, 820}, {70, 690}, {120, 363}, {200, 472}, {270, 363}, {330, 532}, {270, 728}},
         [](const json& before, const Outcome& after) {
             EXPECT_EQ(after.save["dailyChallengeData"]["playCount"], 1);
             EXPECT_EQ(after.save["worldToPlay"], "DailyChallenge");
             EXPECT_EQ(Amount(after.save, "Energy"), Amount(before, "Energy"));
             const json slots = json::parse(after.dailyChallengeSlots);
             EXPECT_EQ(slots, json::parse(R"([{"slot":0,"buildingId":{"value":"CatapultTower"}},{"slot":1,"buildingId":{"value":"RocketTower"}}])"));
             // The battle's green land has replaced the menu's dark blue.
             for (const auto& [x, y] : {std::pair{30, 400}, std::pair{500, 200}}) {
                 const unsigned char* p = after.shot.At(x, y);
                 EXPECT_GT(p[1], p[0] + 30) << x << "," << y;
                 EXPECT_GT(p[1], p[2] + 30) << x << "," << y;
             }
         }},
    };
    const json before = StartingSave();
    PrepareDataFolder(before, true);
    const Outcome after = PlayFrames(journey, 0.02f, 280, 0.6f);
    ASSERT_FALSE(HasFailure());
    Check(journey, before, after);
}

} // namespace
