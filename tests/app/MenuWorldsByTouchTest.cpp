// The worlds as the menu shows them at the two ends of the campaign, played by touch under a
// virtual display on saves the game itself keeps: back from the Forest's victory, the Arctic's new
// chapter and the Forest's wave rewards; the last world won at its last wave, with its last wave
// reward claimed from the map; and a player who has won every world claiming every wave reward,
// with nothing left to unlock or claim. VARNOK_JOURNEY_SHOTS names a folder to keep the pictures.
#include "TouchedRun.h"


#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace gamerun;

int64_t Now() { return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count(); }

nlohmann::ordered_json Asset(const char* name) {
    nlohmann::ordered_json json;
    std::ifstream(fs::path(VARNOK_SOURCE_ASSETS_DIR) / "Configurations" / name) >> json;
    return json;
}

class MenuWorldsByTouchTest : public PicturedRunTest {
protected:
    // The game's own new save for a player past every lesson, today's login day claimed, whose
    // worlds are those of `progress` (world, best wave; -1 for every campaign world won);
    // `edit` changes the record before it is written back.
    void SaveOfAPlayer(const std::vector<std::pair<std::string, int>>& progress, const std::function<void(Json&)>& edit) {
        NewSaveWithEveryLessonDone(true);
        if (HasFatalFailure()) return;
        auto store = Store();
        Json save = Json::parse(store->GetString("PlayerData", "{}"));
        save["levelProgresses"] = Json::array();
        for (const auto& [world, wave] : progress) save["levelProgresses"].push_back({{"levelName", world}, {"maxReachedWave", wave}});
        save["weeklyLoginQuestData"] = {{"startTimestamp", Now() - Now() % 86400}, {"claimedDays", {1}}};
        save["lastIdleRewardClaimTimestamp"] = Now();
        edit(save);
        store->SetString("PlayerData", save.dump());
    }
    // Every world but the daily challenge, each at its wave count + 1.
    static std::vector<std::pair<std::string, int>> EveryWorldWon() {
        std::vector<std::pair<std::string, int>> won;
        const Json levels = Asset("LevelConfiguration.json");
        for (const Json& w : levels["_worldSpecifications"]) {
            if (w["LevelType"] != "DailyChallenge") won.emplace_back(w["LevelName"], static_cast<int>(w["WaveSpecifications"].size()) + 1);
        }
        return won;
    }
    // The ids of the wave rewards in the configuration's order, and what their containers pay.
    struct WaveRewards {
        std::vector<std::string> ids;
        int coins = 0, gems = 0;
    };
    static WaveRewards AllWaveRewards() {
        WaveRewards all;
        const Json containers = Asset("ItemConfiguration.json")["_containers"];
        const Json quests = Asset("QuestConfiguration.json");
        for (const Json& r : quests["_waveReachRewards"]) {
            all.ids.push_back(r["LevelName"].get<std::string>() + std::to_string(r["TargetWave"].get<int>()));
            for (const Json& c : containers) {
                if (c["Id"] != r["Reward"]) continue;
                all.coins += c["ResourceContents"].value("Coin", 0);
                all.gems += c["ResourceContents"].value("Gem", 0);
            }
        }
        return all;
    }

    Json Saved() const { return Json::parse(Store()->GetString("PlayerData", "{}")); }
    static int Amount(const Json& save, const char* currency) { return save["inventory"]["_currencies"].value(currency, 0); }
    static std::vector<std::string> Claimed(const Json& save) { return save["claimedWaveRewards"].get<std::vector<std::string>>(); }
    int Progress(const std::string& world) const {
        const Json save = Saved();
        for (const Json& p : save["levelProgresses"]) {
            if (p["levelName"] == world) return p["maxReachedWave"];
        }
        return -1;
    }

    // Pixels of a colour inside a box of a picture.
    static int Count(const Picture& p, int left, int top, int right, int bottom, bool (*colour)(const unsigned char*)) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) n += colour(p.At(x, y)) ? 1 : 0;
        return n;
    }
    static bool Green(const unsigned char* c) { return c[1] > 150 && c[1] > c[0] + 60 && c[1] > c[2] + 40; }
    static bool Yellow(const unsigned char* c) { return c[0] > 200 && c[1] > 160 && c[2] < 100; }
    static bool Red(const unsigned char* c) { return c[0] > 180 && c[1] < 110 && c[2] < 110; }
    static bool White(const unsigned char* c) { return c[0] > 220 && c[1] > 220 && c[2] > 220; }
    // The map's red badge on the wave rewards button.
    static int WaveBadge(const Picture& p) { return Count(p, 384, 630, 420, 672, Red); }
    // The map's green "Cleared!" under the world's picture, and its yellow "Top Wave: ...".
    static int ClearedText(const Picture& p) { return Count(p, 150, 400, 390, 428, Green); }
    static int TopWaveText(const Picture& p) { return Count(p, 150, 400, 390, 428, Yellow); }
    // The green Claim of the wave rewards popup.
    static int ClaimButton(const Picture& p) { return Count(p, 150, 670, 390, 730, Green); }
    // The green of Claim, not of a green word in the line that stands in its place.
    static constexpr int ClaimShown = 5000, NoClaim = 1000;
};

// Back from the Forest's victory as the battle leaves the save (the Arctic unlocked at 0 and
// chosen, the new chapter to tell): the popup shows the Arctic, the map then stands on it at
// "Top Wave: 0/35", the Forest's two wave rewards are claimed and the Arctic's first is shown
// with what it asks; the carousel shows the Desert locked and the Forest cleared.
TEST_F(MenuWorldsByTouchTest, BackFromTheForestsVictoryTheArcticIsAnnouncedAndTheForestsWaveRewardsClaimed) {
    SaveOfAPlayer({{"Tutorial", 6}, {"Forest", 21}, {"Arctic", 0}}, [](Json& save) {
        save["selectedCampaignLevel"] = "Arctic";
        save["worldToPlay"] = "Forest";
    });
    if (HasFatalFailure()) return;
    Store()->SetInt("NewLevelUnlocked", 1);
    const Json before = Saved();
    Launch("arctic", "menu_forest_won_arctic_chapter.txt", 420,
           {{190, "new-chapter"},      // "New Chapter!" with the Arctic
            {235, "map-arctic"},       // the map on the Arctic, the wave rewards' badge on
            {310, "arctic-15-asked"},  // the Forest's rewards claimed: the Arctic's wave 15 asked for
            {360, "desert-locked"}});  // the carousel on the locked Desert
    if (HasFatalFailure()) return;

    EXPECT_EQ(Store()->GetInt("NewLevelUnlocked", -1), 0) << "the new chapter was told";
    EXPECT_GT(Count(Shot("new-chapter"), 140, 690, 400, 750, Green), 5000) << "the new chapter's Continue";
    const Picture arctic = Shot("map-arctic");
    EXPECT_GT(TopWaveText(arctic), 200) << "\"Top Wave: 0/35\"";
    EXPECT_EQ(ClearedText(arctic), 0);
    EXPECT_GT(WaveBadge(arctic), 100);

    const Json save = Saved();
    EXPECT_EQ(Claimed(save), (std::vector<std::string>{"Forest10", "Forest20"}));
    EXPECT_EQ(Amount(save, "Coin") - Amount(before, "Coin"), 450);
    EXPECT_EQ(Amount(save, "Gem") - Amount(before, "Gem"), 20);
    const Picture asked = Shot("arctic-15-asked");
    EXPECT_LT(ClaimButton(asked), NoClaim) << "no Claim for a wave not reached";
    EXPECT_GT(Count(asked, 60, 690, 480, 720, White), 300) << "\"Clear Arctic - Wave 15 to claim\"";

    EXPECT_GT(TopWaveText(Shot("desert-locked")), 200) << "\"Top Wave: 0/50\"";
    const Picture forest = Shot("arctic-end");
    EXPECT_GT(ClearedText(forest), 50);
    EXPECT_EQ(WaveBadge(forest), 0) << "nothing left to claim before the Arctic's wave 15";
    EXPECT_EQ(save["selectedCampaignLevel"], "Forest") << "the browsed world is the chosen one";
    EXPECT_EQ(Progress("Arctic"), 0);
}

// The Dungeon's battle, kept after its second wave, resumed at its last wave by a player who has
// won every other world and claimed every wave reward up to the Dungeon's wave 30: the boss wave
// is won, the map stands on the cleared Dungeon with no new chapter, its wave rewards' badge tells
// of the wave 50 reward, which is claimed, and then nothing is left to claim.
TEST_F(MenuWorldsByTouchTest, TheLastWorldWonAtItsLastWaveLeavesItsLastWaveRewardToClaimAndNothingToUnlock) {
    std::vector<std::pair<std::string, int>> progress = EveryWorldWon();
    progress.back().second = 30;
    ASSERT_EQ(progress.back().first, "Dungeon");
    std::vector<std::string> claimed = AllWaveRewards().ids;
    ASSERT_EQ(claimed.back(), "Dungeon50");
    claimed.pop_back();
    SaveOfAPlayer(progress, [&](Json& save) {
        save["selectedCampaignLevel"] = "Dungeon";
        save["worldToPlay"] = "Dungeon";
        save["claimedWaveRewards"] = claimed;
        std::ifstream(fs::path(VARNOK_FIXTURES_DIR) / "input" / "menu_dungeon_battle.json") >> save["unfinishedLevelData"];
        save["unfinishedLevelData"]["lastClearedWaveNumber"] = 49;
    });
    if (HasFatalFailure()) return;
    // The enemies at a third of their health, so that the towers of the battle's second wave hold
    // the boss wave.
    std::ofstream(fs::path(dir) / "remote-config.json") << R"({"all_enemies_health_multiplier": 0.3})";
    Launch("dungeon", "menu_dungeon_won_then_wave_rewards.txt", 1300,
           {{960, "dungeon-cleared"},     // the victory popup
            {1100, "map-dungeon-won"},    // the map on the cleared Dungeon
            {1180, "dungeon-50-reward"}}); // the wave rewards on the Dungeon's wave 50
    if (HasFatalFailure()) return;

    EXPECT_EQ(Progress("Dungeon"), 51);
    EXPECT_EQ(Store()->GetInt("NewLevelUnlocked", 0), 0) << "no world after the last";
    const Json save = Saved();
    EXPECT_EQ(save["selectedCampaignLevel"], "Dungeon");
    const Picture won = Shot("map-dungeon-won");
    EXPECT_GT(ClearedText(won), 50);
    EXPECT_GT(WaveBadge(won), 100);
    EXPECT_GT(ClaimButton(Shot("dungeon-50-reward")), ClaimShown);

    claimed.push_back("Dungeon50");
    EXPECT_EQ(Claimed(save), claimed);
    const Picture end = Shot("dungeon-end");
    EXPECT_EQ(WaveBadge(end), 0);
    EXPECT_GT(ClearedText(end), 50);
}

// Every world won and no wave reward claimed yet: eleven claims pay every reward once, the popup
// then says so with no Claim and no next reward, a further touch there pays nothing, the badge
// goes, and the carousel turns from the last world to the first, both cleared.
TEST_F(MenuWorldsByTouchTest, EveryWorldWonEveryWaveRewardIsClaimedOnceAndNothingIsLeftToUnlockOrClaim) {
    SaveOfAPlayer(EveryWorldWon(), [](Json& save) {
        save["selectedCampaignLevel"] = "Dungeon";
        save["worldToPlay"] = "Dungeon";
    });
    if (HasFatalFailure()) return;
    const Json before = Saved();
    Launch("every-reward", "menu_every_wave_reward_claimed.txt", 560,
           {{185, "map-every-world-won"},  // the Dungeon cleared, the wave rewards' badge on
            {415, "dungeon-50-last"},      // the last reward with its Claim
            {460, "none-left"},            // every reward claimed
            {510, "map-none-left"}});      // the map once the popup is closed
    if (HasFatalFailure()) return;

    const WaveRewards all = AllWaveRewards();
    const Json save = Saved();
    EXPECT_EQ(Claimed(save), all.ids);
    EXPECT_EQ(Amount(save, "Coin") - Amount(before, "Coin"), all.coins);
    EXPECT_EQ(Amount(save, "Gem") - Amount(before, "Gem"), all.gems);
    EXPECT_EQ(Store()->GetInt("NewLevelUnlocked", 0), 0);

    const Picture first = Shot("map-every-world-won");
    EXPECT_GT(ClearedText(first), 50);
    EXPECT_GT(WaveBadge(first), 100);
    EXPECT_GT(ClaimButton(Shot("dungeon-50-last")), ClaimShown);
    const Picture none = Shot("none-left");
    EXPECT_LT(ClaimButton(none), NoClaim);
    EXPECT_GT(Count(none, 60, 690, 480, 720, White), 300) << "\"Every wave reward is claimed!\"";
    EXPECT_EQ(Count(none, 190, 260, 350, 370, Yellow), 0) << "no current reward";
    EXPECT_EQ(WaveBadge(Shot("map-none-left")), 0);

    const Picture turned = Shot("every-reward-end");
    EXPECT_GT(ClearedText(turned), 50) << "the Forest, cleared";
    EXPECT_EQ(save["selectedCampaignLevel"], "Forest");
}

} // namespace
