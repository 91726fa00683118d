// The daily challenge played by touch under a virtual display: entered from the map with two towers
// of the deck, its first card row is offered while the first enemies already come, and a tower put
// down from it fights them until the level-ups bring the next rows; the battle is kept after each
// spawned wave, and the one kept at its last wave is resumed from the menu and won.
// VARNOK_JOURNEY_SHOTS names a folder to keep the pictures of the way in.
#include "TouchedRun.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace gamerun;

class DailyChallengeByTouchTest : public PicturedRunTest {
protected:
    // A new save whose lessons and tutorial battle are done (the weekly login then greets the
    // player) and whose deck holds the machine gun and the catapult the save starts with.
    void SaveWithTwoTowersInTheDeck() {
        NewSaveWithEveryLessonDone();
        if (HasFatalFailure()) return;
        auto store = Store();
        Json save = Json::parse(store->GetString("PlayerData", "{}"));
        Json slots = Json::array();
        for (const Json& item : save["inventory"]["_items"]) {
            const std::string id = item["itemId"]["value"];
            if (id == "MachineGunTowerT1" || id == "CatapultTowerT1") slots.push_back({{"slot", slots.size()}, {"itemInstanceId", item["instanceId"]}});
        }
        ASSERT_EQ(slots.size(), 2u) << save.dump();
        save["selectedDeckPersistentData"]["slots"] = slots;
        // The tutorial battle won, so the game opens on the main menu.
        Json levels;
        std::ifstream(std::filesystem::path(VARNOK_SOURCE_ASSETS_DIR) / "Configurations" / "LevelConfiguration.json") >> levels;
        for (const Json& w : levels["_worldSpecifications"]) {
            if (w["LevelName"] == "Tutorial") save["levelProgresses"] = {{{"levelName", "Tutorial"}, {"maxReachedWave", w["WaveSpecifications"].size() + 1}}};
        }
        store->SetString("PlayerData", save.dump());
    }
    Json Save() const { return Json::parse(Store()->GetString("PlayerData", "{}")); }
    std::vector<std::string> CardOffers() const {
        std::ifstream in(std::filesystem::path(dir) / "varnok.log");
        std::vector<std::string> offers;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("Cards offered:", 0) == 0) offers.push_back(line);
        }
        return offers;
    }
    // The grey of a normal tower card, which the grass and the field never are.
    static bool CardGrey(const unsigned char* c) {
        const int hi = std::max({c[0], c[1], c[2]}), lo = std::min({c[0], c[1], c[2]});
        return hi - lo < 25 && lo > 90 && hi < 200;
    }
};

TEST_F(DailyChallengeByTouchTest, ItsFirstCardRowIsOfferedWhileTheFirstEnemiesComeAndItsTowerFightsThem) {
    SaveWithTwoTowersInTheDeck();
    if (HasFatalFailure()) return;
    Launch("daily", "daily_challenge_from_the_map.txt", 720, {{340, "daily-1-first-row"}, {420, "daily-2-tower-placed"}});
    if (HasFatalFailure()) return;

    // The first row stands over the field with the machine gun's card on the left while the
    // challenge's banner says it has started.
    const Picture row = Shot("daily-1-first-row");
    EXPECT_TRUE(CardGrey(row.At(40, 600)) && CardGrey(row.At(165, 600))) << "the machine gun's card";

    // A row at the start and one at each level-up; the machine gun from the first is the
    // battle's only tower, kept with the challenge after the waves spawned so far.
    const std::vector<std::string> offers = CardOffers();
    ASSERT_GE(offers.size(), 2u);
    EXPECT_NE(offers.front().find("BuildMachineGunTower"), std::string::npos) << offers.front();
    const Json save = Save();
    EXPECT_EQ(save.value("worldToPlay", ""), "DailyChallenge");
    const Json& unfinished = save["unfinishedLevelData"];
    EXPECT_TRUE(unfinished.value("isValid", false)) << unfinished.dump();
    EXPECT_TRUE(unfinished.value("isDailyChallenge", false));
    EXPECT_GE(unfinished.value("lastClearedWaveNumber", 0), 1);
    ASSERT_EQ(unfinished["placedBuildings"].size(), 1u) << unfinished.dump();
    EXPECT_EQ(unfinished["placedBuildings"][0]["buildingId"]["value"], "MachineGunTower");
}

// How far apart two places of a picture look: the mean difference of their pixels' channels over
// a square of the given half width around each centre.
double MeanDifference(const Picture& pic, int ax, int ay, int bx, int by, int half) {
    long total = 0, count = 0;
    for (int dy = -half; dy <= half; ++dy) {
        for (int dx = -half; dx <= half; ++dx) {
            const unsigned char* a = pic.At(ax + dx, ay + dy);
            const unsigned char* b = pic.At(bx + dx, by + dy);
            for (int c = 0; c < 3; ++c) total += std::abs(a[c] - b[c]);
            count += 3;
        }
    }
    return static_cast<double>(total) / static_cast<double>(count);
}

// A player whose deck lost a card since the challenge's towers were chosen: the third slot is
// locked now, and still shows the catapult chosen for it, which the challenge plays, as the open
// second slot shows its own; the slots with nothing stored show their locks.
TEST_F(DailyChallengeByTouchTest, ASlotLockedSinceItsTowerWasChosenShowsTheTowerTheChallengePlays) {
    SaveWithTwoTowersInTheDeck();
    if (HasFatalFailure()) return;
    Store()->SetString("DailyChallangeSlots", R"([{"slot":0,"buildingId":{"value":"MachineGunTower"}},)"
                                              R"({"slot":1,"buildingId":{"value":"CatapultTower"}},)"
                                              R"({"slot":2,"buildingId":{"value":"CatapultTower"}}])");
    // The way in of the challenge's first run, to its popup.
    Launch("daily-slots", "daily_challenge_from_the_map.txt", 226, {});
    if (HasFatalFailure()) return;
    const Picture popup = Shot("daily-slots-end");
    // The slots' centres: three to a row, the first row at y 364, the second at 514.
    const int x[] = {120, 270, 420};
    EXPECT_LT(MeanDifference(popup, x[1], 364, x[2], 364, 50), 6.0) << "the locked third slot shows the catapult as the second does";
    EXPECT_GT(MeanDifference(popup, x[0], 364, x[1], 364, 50), 6.0) << "the machine gun and the catapult look apart";
    EXPECT_LT(MeanDifference(popup, x[0], 514, x[1], 514, 50), 6.0) << "the empty locked slots look alike";
    EXPECT_GT(MeanDifference(popup, x[2], 364, x[0], 514, 50), 6.0) << "a slot showing a tower does not show a lock";
}

// The challenge the game kept after nineteen spawned waves, resumed from the main menu with twelve
// towers around the base and fought to its last kill: the win is told, pays the coins of the whole
// run on top of the player's own and leaves no battle to resume; a daily challenge keeps no best
// wave and opens no world, and once back on the map it cannot be started again the same day.
TEST_F(DailyChallengeByTouchTest, ItsLastWaveResumedFromTheMenuIsWonAndPaysTheRunsCoins) {
    SaveWithTwoTowersInTheDeck();
    if (HasFatalFailure()) return;
    const Json before = HoldDailyChallengeAtItsLastWave();
    Launch("daily-won", "daily_challenge_last_wave_won.txt", 1000, {{550, "daily-20-fought"}, {740, "daily-won"}, {930, "daily-popup-after-the-win"}});
    if (HasFatalFailure()) return;

    std::ifstream events(std::filesystem::path(dir) / "analytics-events.jsonl");
    const std::string told((std::istreambuf_iterator<char>(events)), {});
    EXPECT_NE(told.find("\"ProgressionStatus\",\"value\":\"Complete\"},{\"name\":\"ProgressionLayer1\",\"value\":\"DailyChallenge\""), std::string::npos) << told;
    EXPECT_NE(told.find("LevelCompletion_Success"), std::string::npos);
    // The victory popup's green header and its Main Menu button, once the advertisement after
    // the win is closed.
    const Picture won = Shot("daily-won");
    const unsigned char* header = won.At(270, 136);
    EXPECT_TRUE(header[1] > header[0] + 80 && header[1] > header[2] + 50) << "the green header of the victory";
    const unsigned char* button = won.At(270, 758);
    EXPECT_TRUE(button[2] > button[0] + 80) << "its blue Main Menu button";

    const Json after = Save();
    EXPECT_FALSE(after["unfinishedLevelData"].value("isValid", true)) << "no battle is left to resume";
    // The coins kept with the challenge (40) and those of the resumed run, which kills fifteen enemies.
    const int gained = after["inventory"]["currencies"].value("Coin", 0) - before["inventory"]["currencies"].value("Coin", 0);
    EXPECT_GT(gained, 40);
    EXPECT_EQ(after["levelProgresses"], before["levelProgresses"]);
    // The run's first row, whose boost is chosen, and level 2's; level 3, gained while level 2's
    // row is still open, waits for that pick, which the player never makes. Back on the map the
    // challenge's Start does nothing more today: no battle starts and no play is counted.
    EXPECT_EQ(CardOffers().size(), 2u);
    EXPECT_EQ(after["dailyChallengeData"].value("playCount", 0), 1);
}

} // namespace
