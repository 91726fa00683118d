// Rewards outside battle as a returning player meets them, played by touch under a virtual
// display on the game's own save: the idle reward claimed after three days away and again at
// the next launch, 90 minutes later, its rewards shading the idle popup under them; ten
// legendary chests opened at once from the shop, whose forty-odd rewards stay inside the
// rewards popup's card and scroll there; and a bought pack, stamped beside what it holds.
#include "TouchedRun.h"

#include "platform/StoreReceiptTable.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <regex>
#include <string>

namespace {

using namespace gamerun;

int64_t Now() { return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count(); }

class MenuRewardsByTouchTest : public TouchedRunTest {
protected:
    // The game's own new save for a player past the lessons, with today's login day already
    // claimed, so the menu opens on the map with no popup but the notification prompt; `edit`
    // changes the save's record before it is written back.
    void SaveOfAReturningPlayer(const std::function<void(Json&)>& edit) {
        NewSaveWithEveryLessonDone(true);
        if (HasFatalFailure()) return;
        auto store = Store();
        Json save = Json::parse(store->GetString("PlayerData", "{}"));
        save["levelProgresses"] = Json::array({{{"levelName", "Tutorial"}, {"maxReachedWave", 5}}});
        save["weeklyLoginQuestData"] = {{"startTimestamp", Now() - Now() % 86400}, {"claimedDays", {1}}};
        edit(save);
        store->SetString("PlayerData", save.dump());
    }
    Json Saved() const { return Json::parse(Store()->GetString("PlayerData", "{}")); }
    void EditSave(const std::function<void(Json&)>& edit) {
        Json save = Saved();
        edit(save);
        Store()->SetString("PlayerData", save.dump());
    }
    static int Amount(const Json& save, const char* currency) { return save["inventory"]["_currencies"].value(currency, 0); }

    // One launch at 15 frames a second played by a touch file of the fixtures; its last frame.
    // `extra` adds options (a screenshot on the way).
    Picture Launch(const std::string& touches, int frames, const std::string& extra = "") {
        const Result run = RunGame("--fixed-dt 0.066 --frames " + std::to_string(frames) + " --input " + std::string(VARNOK_FIXTURES_DIR) +
                                       "/input/" + touches + " --screenshot " + png + " --data-dir " + dir + extra,
                                   true);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return LoadPicture(png);
    }

    // Pixels of a band that are a bright colour (a reward tile's), not the dimmed menu.
    static int BrightColourIn(const Picture& p, int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 40; x < 500; ++x) {
                const unsigned char* c = p.At(x, y);
                const int hi = std::max({c[0], c[1], c[2]}), lo = std::min({c[0], c[1], c[2]});
                n += hi > 110 && hi - lo > 60 ? 1 : 0;
            }
        }
        return n;
    }
    // Pixels of a box that are the green of a "Purchased" stamp.
    static int StampGreenIn(const Picture& p, int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) n += IsStampGreen(p.At(x, y)) ? 1 : 0;
        }
        return n;
    }
    static bool IsStampGreen(const unsigned char* c) { return std::abs(c[0] - 61) < 25 && std::abs(c[1] - 190) < 25 && std::abs(c[2] - 90) < 25; }
    // The first row from the top, between `top` and `bottom`, where column x is stamp green.
    static int FirstStampRow(const Picture& p, int x, int top, int bottom) {
        for (int y = top; y < bottom; ++y) {
            if (IsStampGreen(p.At(x, y))) return y;
        }
        return -1;
    }
};

// Three days away at 60 coins and 1 gem an hour pay 4320 coins and 72 gems; the claim's stamp
// is kept, so the next launch, 90 minutes after it, pays 90 coins and 1 gem, not the three days
// again.
TEST_F(MenuRewardsByTouchTest, TheIdleRewardPaysTheTimeSinceTheLastClaimAcrossARestart) {
    SaveOfAReturningPlayer([](Json& save) { save["lastIdleRewardClaimTimestamp"] = Now() - 3 * 86400; });
    const Json before = Saved();
    const std::string rewards = dir + "/rewards_over_idle.png";
    Launch("menu_idle_claim.txt", 300, " --screenshot-at 246 " + rewards);
    const Json claimed = Saved();
    EXPECT_EQ(Amount(claimed, "Coin") - Amount(before, "Coin"), 4320);
    EXPECT_EQ(Amount(claimed, "Gem") - Amount(before, "Gem"), 72);
    // Stamped with the game's clock, which started at the launch, after the save was written
    // three days on from its last claim; a slow run moves nothing.
    EXPECT_GE(claimed["lastIdleRewardClaimTimestamp"].get<int64_t>(), before["lastIdleRewardClaimTimestamp"].get<int64_t>() + 3 * 86400);
    EXPECT_LE(claimed["lastIdleRewardClaimTimestamp"].get<int64_t>(), Now() + 60);
    // While the rewards show over the idle popup, the idle popup's ribbon, which stands above the
    // rewards' card, is shaded like the menu: no bright yellow above the rewards' own ribbon.
    const Picture over = LoadPicture(rewards);
    ASSERT_EQ(over.height, 960);
    EXPECT_EQ(BrightColourIn(over, 176, 200), 0);
    EXPECT_GT(BrightColourIn(over, 210, 260), 5000);

    // The player comes back 90 minutes after that claim.
    EditSave([](Json& save) { save["lastIdleRewardClaimTimestamp"] = save["lastIdleRewardClaimTimestamp"].get<int64_t>() - 90 * 60; });
    Launch("menu_idle_claim_again.txt", 250);
    const Json again = Saved();
    // 90 minutes and the seconds the launches took.
    const int coins = Amount(again, "Coin") - Amount(claimed, "Coin");
    EXPECT_GE(coins, 90);
    EXPECT_LE(coins, 92);
    EXPECT_EQ(Amount(again, "Gem") - Amount(claimed, "Gem"), 1);
}

// Ten chests for 2500 gems: every chest is granted once, and the last frame, after a flick
// through the rewards, shows them inside the card and nothing hanging below its foot.
TEST_F(MenuRewardsByTouchTest, TenChestsRewardsStayInsideTheirCardAndScroll) {
    SaveOfAReturningPlayer([](Json& save) { save["inventory"]["_currencies"]["Gem"] = 3000; });
    const size_t itemsBefore = Saved()["inventory"]["_items"].size();
    const Picture shot = Launch("menu_chest_of_ten.txt", 420);

    const Json save = Saved();
    EXPECT_EQ(Amount(save, "Gem"), 500);
    int chests = 0, goodCards = 0;
    for (const Json& record : save["shopItemRecords"]) {
        if (record["itemId"]["value"] == "LegendaryChest") chests = record["buyCount"];
    }
    const std::regex goodTier(".*TowerT[234]");
    for (const Json& item : save["inventory"]["_items"]) goodCards += std::regex_match(item["itemId"]["value"].get<std::string>(), goodTier) ? 1 : 0;
    EXPECT_EQ(chests, 10);
    // A good, better or excellent card in each chest, and its bundles of fragments.
    EXPECT_EQ(goodCards, 10);
    EXPECT_GT(save["inventory"]["_items"].size(), itemsBefore + 10);

    ASSERT_EQ(shot.height, 960);
    // The rewards' rows inside the card, above Claim...
    EXPECT_GT(BrightColourIn(shot, 380, 560), 20000);
    // ...and none between the card's foot and the tab bar, where rows of tiles used to hang.
    EXPECT_EQ(BrightColourIn(shot, 736, 758), 0);
}

// A player who bought the Beginner Pack finds it stamped "Purchased" at a slant in the band
// under its five tiles, which stay in view with their counts, and above its price.
TEST_F(MenuRewardsByTouchTest, ABoughtPackIsStampedBesideWhatItHolds) {
    SaveOfAReturningPlayer([](Json&) {});
    {
        platform::StoreReceiptTable receipts(dir + "/" + platform::StoreReceiptTable::FileName);
        receipts.MarkComplete(receipts.AddPending("starter_pack", Now() - 86400));
    }
    const Picture shot = Launch("menu_shop_owned_pack.txt", 260);
    ASSERT_EQ(shot.height, 960);
    // The pack's tiles (a card, two keys, coins and gems) and their counts: no stamp over them.
    EXPECT_EQ(StampGreenIn(shot, 30, 236, 510, 326), 0);
    // The stamp, between the tiles and the price.
    EXPECT_GT(StampGreenIn(shot, 130, 330, 410, 460), 6000);
    // Turned: its top edge climbs from left to right.
    const int left = FirstStampRow(shot, 170, 330, 460), right = FirstStampRow(shot, 370, 330, 460);
    ASSERT_GT(left, 0);
    ASSERT_GT(right, 0);
    EXPECT_GT(left - right, 18);
}

} // namespace
