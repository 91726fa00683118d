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

// The share of the picture that is land, the grass of the green worlds or the Arctic's snow: the
// battle's land covers a good part of the screen, the menu's dark blue has only its green buttons
// and a small picture of the world.
float LandShare(const Picture& pic) {
    int land = 0;
    for (int y = 0; y < pic.height; ++y) {
        for (int x = 0; x < pic.width; ++x) {
            const unsigned char* p = pic.At(x, y);
            const bool grass = p[1] > p[0] + 30 && p[1] > p[2] + 30;
            const bool snow = p[0] > 215 && p[1] > 225 && p[2] > 235 && p[2] >= p[0];
            land += grass || snow;
        }
    }
    return pic.width * pic.height > 0 ? static_cast<float>(land) / static_cast<float>(pic.width * pic.height) : 0.0f;
}

bool BattleLand(const Picture& pic) { return LandShare(pic) > 0.15f; }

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

int FramesOf(float seconds, float frameTime) { return static_cast<int>(seconds / frameTime + 0.5f); }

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
    // Seconds more after the step's last touch before the next step, for a scene to load.
    float settle = 0.0f;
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
        for (const std::string& path : extra) std::filesystem::remove_all(path);
        std::filesystem::remove(png);
        std::filesystem::remove(dir + "-save.json");
        std::filesystem::remove(dir + "-input.txt");
    }

    // The fixture save, its clocks set to now: the idle reward has gathered two hours, the
    // energy is full and the login week has just begun.
    json StartingSave() const {
        std::ifstream in(std::string(VARNOK_FIXTURES_DIR) + "/menu/menu_save.json");
        json save = json::parse(in);
        save["lastIdleRewardClaimTimestamp"] = Now() - 2 * 3600;
        save["lastEnergyRegenTimestamp"] = Now();
        // The login week begins today: day 1 is the only one to claim.
        save["weeklyLoginQuestData"]["startTimestamp"] = Now() - Now() % 86400;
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

    // Writes the journey's touches from frame `start` with a fixed frame time: a touch every
    // `gap` seconds, a drag's scroll given another second to come to rest. Returns, for each
    // step, the frame of the next step's first touch: a gap after its last touch and its
    // settling time.
    std::vector<int> WriteInput(const std::vector<Step>& journey, float frameTime, int start, float gap) {
        const int second = FramesOf(1.0f, frameTime);
        const int step = FramesOf(gap, frameTime);
        std::ofstream input(dir + "-input.txt");
        std::vector<int> ends;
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
            at += FramesOf(s.settle, frameTime);
            ends.push_back(at);
        }
        return ends;
    }

    // Plays the whole journey; the last frame comes a gap and a second after the last touch.
    Outcome PlayFrames(const std::vector<Step>& journey, float frameTime, int start, float gap) {
        return Run(frameTime, WriteInput(journey, frameTime, start, gap).back() + FramesOf(1.0f, frameTime));
    }

    // Plays the written touches for `frames` frames in a data folder of its own, copied from the
    // prepared one, and with a screenshot of its own: the journey as far as that frame.
    Outcome RunCopy(float frameTime, int frames, const std::string& name) {
        const std::string copy = dir + "-" + name;
        extra.push_back(copy);
        extra.push_back(copy + ".png");
        std::filesystem::remove_all(copy);
        std::filesystem::copy(dir, copy, std::filesystem::copy_options::recursive);
        return Run(frameTime, frames, copy, copy + ".png");
    }

    Outcome Run(float frameTime, int frames) { return Run(frameTime, frames, dir, png); }
    Outcome Run(float frameTime, int frames, const std::string& dataDir, const std::string& shot) {
        gamerun::Result run = gamerun::RunGame(fmt::format("--fixed-dt {} --frames {} --input {}-input.txt --screenshot {} --data-dir {}",
                                                           frameTime, frames, dir, shot, dataDir),
                                               true);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        Outcome outcome{json::parse(RunTool("save show --data-dir " + dataDir)), {}, gamerun::LoadPicture(shot)};
        outcome.dailyChallengeSlots = engine::SqlitePreferenceStore(dataDir + "/preferences.sqlite3").GetString("DailyChallangeSlots", "");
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
    std::vector<std::string> extra;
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
             // The claim is stamped with the game's clock, which started at the launch, after
             // the save was written two hours on from its last claim; a slow run moves nothing.
             const int64_t claimed = after["lastIdleRewardClaimTimestamp"].get<int64_t>();
             EXPECT_GE(claimed, before["lastIdleRewardClaimTimestamp"].get<int64_t>() + 2 * 3600);
             EXPECT_LE(claimed, Now() + 60);
         }},
        {"the shop tab is opened", {{66, 820}}, [](const json&, const Outcome& after) {
             const Picture& shot = after.shot;
             // The shop's tab button is the selected (yellow) one, the map's no longer.
             EXPECT_TRUE(Yellow(shot, 30, 800));
             EXPECT_FALSE(Yellow(shot, 200, 800));
         }},
    };

    const json before = StartingSave();
    // This player has been through the tutorials, so no lesson's hand stands in the way.
    PrepareDataFolder(before, true);
    // The menu is up by 10 s; one tap a second from then.
    const Outcome after = PlayFrames(journey, 0.033f, 303, 1.0f);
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
             EXPECT_TRUE(BattleLand(after.shot)) << LandShare(after.shot);
         }},
    };
    const json before = StartingSave();
    PrepareDataFolder(before, true);
    const Outcome after = PlayFrames(journey, 0.02f, 280, 0.6f);
    ASSERT_FALSE(HasFailure());
    Check(journey, before, after);
}

// The fixture save's selected world is Arctic, open and reached to wave 12, with a full 30
// energy; a campaign start costs 5.
TEST_F(MenuJourneyTest, APlayerStartsACampaignWorldFromTheMapWithEnergyAndLeavesItForTheMenu) {
    const std::vector<Step> journey = {
        {"the notification prompt of a first launch is refused; the weekly login's day 1 claimed and the popups closed",
         {{371, 460}, {99, 505}, {270, 652}, {510, 170}},
         nullptr,
         1.0f},
        {"on the map the shown world is started, and its battle loads",
         {{270, 492}},
         [](const json& before, const Outcome& after) {
             EXPECT_EQ(after.save["worldToPlay"], "Arctic");
             EXPECT_EQ(after.save["selectedCampaignLevel"], "Arctic");
             int plays = 0;
             for (const json& count : after.save["levelPlayCounts"]) {
                 if (count["worldName"] == "Arctic") plays = count["playCount"];
             }
             EXPECT_EQ(plays, 1);
         },
         8.0f},
        {"the battle is paused and left", {{492, 46}, {270, 608}}, nullptr, 6.0f},
    };
    const json before = StartingSave();
    PrepareDataFolder(before, true);
    const float frameTime = 0.02f;
    const std::vector<int> ends = WriteInput(journey, frameTime, 280, 0.6f);

    // At the map, before the start: the map's tab is the selected one and nothing is spent.
    const Outcome atMap = RunCopy(frameTime, ends[0] - 1, "map");
    EXPECT_EQ(Amount(atMap.save, "Energy"), 30);
    EXPECT_TRUE(Yellow(atMap.shot, 150, 795)) << "the map's tab button";
    EXPECT_FALSE(BattleLand(atMap.shot)) << LandShare(atMap.shot);

    // In the battle: the start's energy is spent and saved, and the battle's land is drawn.
    const Outcome inBattle = RunCopy(frameTime, ends[1] - 1, "battle");
    EXPECT_EQ(Amount(inBattle.save, "Energy"), 25);
    EXPECT_TRUE(BattleLand(inBattle.shot)) << LandShare(inBattle.shot);

    // Back at the menu: the main panel on its map tab again, the energy still what the start left.
    const Outcome after = Run(frameTime, ends[2] + FramesOf(1.0f, frameTime));
    ASSERT_FALSE(HasFailure());
    Check(journey, before, after);
    EXPECT_EQ(Amount(after.save, "Energy"), 25);
    EXPECT_FALSE(BattleLand(after.shot)) << LandShare(after.shot);
    EXPECT_TRUE(Yellow(after.shot, 150, 795)) << "the map's tab button";
    EXPECT_FALSE(Yellow(after.shot, 30, 800)) << "the shop's tab button";
}

} // namespace
