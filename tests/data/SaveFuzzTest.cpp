/*
 * Launches the game on hundreds of damaged texts and checks what the store holds afterwards. One
 * generator makes the damaged copies from a sound text; the first test uses them as the save
 * itself, the second as the daily-challenge choice of towers beside a sound save. Each case starts
 * from a new store, places its text and launches. Which key then exists, the kept-aside one or the
 * damaged one, tells how the text was taken and so which checks run; both key names must therefore
 * match what loading writes.
 */
#include "engine/Resources.h"

#include "PlayerDataFixture.h"
#include "SaveSamples.h"

#include <gtest/gtest.h>

#include <random>

using namespace varnok;

namespace {

// Damaged copies of a real save: cut short, bytes changed, pieces dropped or repeated. The
// same seed gives the same texts on every run.
std::vector<std::string> DamagedCopies(const std::string& save, unsigned seed) {
    // The numbers of mt19937 are fixed by the C++ standard, but how uniform_int_distribution maps
    // them is not. A case index from a failure names the same text only under the same standard
    // library.
    std::mt19937 random(seed);
    // n must be at least 1: for 0 the upper bound n - 1 wraps round to the largest size_t, and the
    // result would index far outside the text.
    auto below = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    const std::string bytes = "{}[]\",:.-+0123456789eEtfnul \\/\x01\x7f\xc3\xff";
    std::vector<std::string> copies;
    // The cut at 0 gives the empty text, which the save test treats apart. The whole text is not
    // among the cuts, as the loop stops before its length.
    for (size_t cut = 0; cut < save.size(); cut += 5) copies.push_back(save.substr(0, cut));
    for (int i = 0; i < 400; ++i) {
        std::string s = save;
        // Changes one to three bytes. A draw may pick the same place twice or write the byte
        // already there, so a copy can come out equal to the original.
        for (size_t n = 1 + below(3); n > 0; --n) s[below(s.size())] = bytes[below(bytes.size())];
        copies.push_back(s);
    }
    for (int i = 0; i < 250; ++i) {
        std::string s = save;
        size_t at = below(s.size());
        // Near the end fewer bytes go than were drawn, since erase stops at the end of the text;
        // substr below does the same.
        s.erase(at, 1 + below(40));
        copies.push_back(s);
    }
    for (int i = 0; i < 250; ++i) {
        std::string s = save;
        size_t from = below(s.size());
        std::string piece = s.substr(from, 1 + below(60));
        s.insert(below(s.size()), piece);
        copies.push_back(s);
    }
    // A member nested about as deep as the reader takes, or far deeper, inside a random object.
    std::vector<size_t> objects;
    for (size_t at = 0; at < save.size(); ++at) {
        if (save[at] == '{') objects.push_back(at);
    }
    for (int depth : {90, 99, 100, 101, 5000, 100000}) {
        for (int i = 0; i < 4; ++i) {
            std::string s = save;
            // Placed right after an opening brace and with its own comma, so the text stays well
            // formed in an object that has members. In the outermost object 99 brackets make 100
            // levels; in an inner object the total is higher.
            s.insert(objects[below(objects.size())] + 1, "\"deep\":" + std::string(depth, '[') + std::string(depth, ']') + ",");
            copies.push_back(s);
        }
    }
    return copies;
}

class SaveFuzzTest : public testsupport::PlayerDataFixture {
protected:
    std::string DamagedKey() const { return "PlayerData.damaged." + std::to_string(Now); }
};

TEST_F(SaveFuzzTest, DamagedSavesNeverStopTheGameAndAreNeverLost) {
    const std::string save = testsupport::RichRecord()->ToJsonText();
    // The record expected in place of an unreadable save: the template with its idle-reward time
    // set to the test's clock. Without that time the texts compared below would differ.
    auto fresh = PlayerData::FromJsonText(engine::Resources::LoadText("NewPlayerDataTemplate"));
    fresh->LastIdleRewardClaimTimestamp = Now;
    const std::string freshText = fresh->ToJsonText();

    int unreadable = 0, readable = 0, mended = 0, index = 0;
    for (const std::string& damaged : DamagedCopies(save, 20261227)) {
        NewStore();
        log.Clear();
        StoreSave(damaged);
        PlayerDataController* controller = Launch();
        ASSERT_TRUE(controller && controller->HasPlayerData()) << "case " << index << ": " << damaged;
        const std::string kept = store->GetString(KeptAsideKey(), "");
        if (damaged.empty()) {
            // An empty text is no save at all: nothing to keep.
            ASSERT_FALSE(store->HasKey(KeptAsideKey()));
            ASSERT_EQ(Saved(), freshText);
        } else if (store->HasKey(KeptAsideKey())) {
            ++unreadable;
            ASSERT_EQ(kept, damaged) << "case " << index;
            ASSERT_EQ(Saved(), freshText) << "case " << index;
            ASSERT_TRUE(log.Contains("The saved game could not be read")) << "case " << index;
        } else if (store->HasKey(DamagedKey())) {
            ++mended;
            // Mended part by part: the text as it was is kept, the mended record replaces it.
            ASSERT_EQ(store->GetString(DamagedKey(), ""), damaged) << "case " << index;
            ASSERT_TRUE(*SavedRecord() == controller->GetPlayerData()) << "case " << index;
            ASSERT_TRUE(log.Contains("The saved game was mended")) << "case " << index;
        } else {
            ++readable;
            // Read as it was: nothing rewrote it.
            ASSERT_EQ(Saved(), damaged) << "case " << index;
            ASSERT_EQ(store->WritesOf("PlayerData"), 0) << "case " << index;
        }
        // Whatever happened, the next launch reads what this one left.
        if (index % 10 == 0) {
            // The first launch may have written the record, so its writes are dropped before
            // counting. Case 0, the empty text, is among those launched again.
            store->writes.clear();
            ASSERT_TRUE(Launch()->HasPlayerData()) << "case " << index;
            ASSERT_EQ(store->WritesOf("PlayerData"), 0) << "case " << index;
        }
        ++index;
    }
    // Both roads were taken, so the test means something.
    EXPECT_GT(unreadable, 100);
    EXPECT_GT(readable, 10);
    EXPECT_GT(mended, 0);
}

TEST_F(SaveFuzzTest, DamagedDailyChallengeTowersNeverTouchTheSave) {
    const std::string slots =
        R"([{"slot":0,"buildingId":{"value":"IceTower"}},{"slot":1,"buildingId":{"value":"LaserTower"}},{"slot":2,"buildingId":{"value":"TeslaTower"}}])";
    int index = 0;
    for (const std::string& damaged : DamagedCopies(slots, 7)) {
        NewStore();
        StoreSave(testsupport::RichRecord()->ToJsonText());
        // Read back before the launch, so the comparison below catches a change of even one byte
        // in the save.
        const std::string save = Saved();
        store->SetString("DailyChallangeSlots", damaged);
        PlayerDataController* controller = Launch();
        ASSERT_TRUE(controller && controller->HasPlayerData()) << "case " << index;
        ASSERT_EQ(Saved(), save) << "case " << index;
        const std::string aside = KeptAsideKey("DailyChallangeSlots");
        const std::string mendedAside = "DailyChallangeSlots.damaged." + std::to_string(Now);
        if (store->HasKey(aside)) {
            ASSERT_EQ(store->GetString(aside, ""), damaged) << "case " << index;
            ASSERT_TRUE(controller->GetSelectedDailyChallengeTowers().empty()) << "case " << index;
        } else if (store->HasKey(mendedAside)) {
            // A tower name changed into one the game does not have: that slot alone is emptied.
            ASSERT_EQ(store->GetString(mendedAside, ""), damaged) << "case " << index;
            ASSERT_NE(store->GetString("DailyChallangeSlots", ""), damaged) << "case " << index;
            // Only membership is checked. Dropped or repeated pieces can change how many slots the
            // text lists, so neither count nor order is fixed.
            for (const BuildingId& tower : controller->GetSelectedDailyChallengeTowers()) {
                ASSERT_TRUE(tower == BuildingId::IceTower || tower == BuildingId::LaserTower || tower == BuildingId::TeslaTower)
                    << "case " << index << ": " << tower.ToString();
            }
        } else {
            ASSERT_EQ(store->GetString("DailyChallangeSlots", ""), damaged) << "case " << index;
        }
        ++index;
    }
}

} // namespace
