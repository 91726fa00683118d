/*
 * Checks the JSON form of a player record by writing records out, parsing text back and comparing
 * both with literals. Most cases go through Read, which builds a PlayerData from text; those about
 * names, order and layout parse the written text with JsonText and look at the raw tree. Text of
 * the wrong shape has to end in a JsonFormatError, while text that merely lacks members has to
 * read as defaults. RichRecord supplies the filled record, and several literals below repeat its
 * values, so the sample and these expectations change together.
 */
#include "data/json/JsonFormatError.h"
#include "data/json/JsonReader.h"
#include "data/json/JsonText.h"
#include "data/playerdata/DailyChallengeSlotPersistentData.h"
#include "data/playerdata/PlayerData.h"

#include "SaveSamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace varnok;
using Json = nlohmann::ordered_json;

namespace {

// Gives document order because Json is nlohmann's ordered_json, which iterates in insertion order.
// With plain nlohmann::json the keys would come out sorted and the order checks would lose their
// meaning.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

std::unique_ptr<PlayerData> Read(const std::string& text) { return PlayerData::FromJsonText(text); }

TEST(PlayerDataJsonTest, AFullRecordReadsBackEqualInEveryMember) {
    auto original = testsupport::RichRecord();
    const std::string text = original->ToJsonText();
    auto back = Read(text);
    EXPECT_TRUE(*back == *original);
    // Writing the record a second time compares what the writer emits, so a written member that
    // the equality operator did not look at would still be caught.
    EXPECT_EQ(back->ToJsonText(), text);
    // The save is one compact line. The search for a colon and a space also looks inside string
    // values, so the sample must not contain that pair.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.find(": "), std::string::npos);

    // Each member on its own, so that a failure names it.
    EXPECT_EQ(back->LevelProgresses, original->LevelProgresses);
    EXPECT_EQ(back->UnlockedPerks, original->UnlockedPerks);
    EXPECT_EQ(back->Inventory, original->Inventory);
    EXPECT_EQ(back->UnfinishedLevelData, original->UnfinishedLevelData);
    EXPECT_EQ(back->DailyStocks, original->DailyStocks);
    EXPECT_EQ(back->SelectedDeckPersistentData, original->SelectedDeckPersistentData);
    EXPECT_EQ(back->WeeklyLoginQuestData, original->WeeklyLoginQuestData);
    EXPECT_EQ(back->DailyChallengeData, original->DailyChallengeData);
    EXPECT_EQ(back->ShopItemRecords, original->ShopItemRecords);
    EXPECT_EQ(back->InventorySortPreference, InventorySortOption::ByQuality);
}

TEST(PlayerDataJsonTest, MembersAreCamelCaseInDeclarationOrder) {
    Json j = JsonText::Parse(testsupport::RichRecord()->ToJsonText());
    // Comparing vectors is sensitive to order, so moving, renaming or adding a member fails at
    // this point even if reading still works.
    EXPECT_EQ(Keys(j), (std::vector<std::string>{
                           "levelProgresses", "unlockedPerks", "worldToPlay", "selectedCampaignLevel", "completedDailyChallenges",
                           "inventory", "lastIdleRewardClaimTimestamp", "lastEnergyRegenTimestamp", "claimedWaveRewards",
                           "weeklyLoginQuestData", "dataVersion", "unfinishedLevelData", "levelPlayCounts", "dailyStocks",
                           "selectedDeckPersistentData", "inventorySortPreference", "playerLevel", "dailyChallengeData",
                           "shopItemRecords"}));
    struct Nested {
        Json value;
        std::vector<std::string> keys;
    };
    // Indexing a non-const Json adds a null where a key or element is missing. An empty list in
    // the sample therefore shows up as a failed key comparison, with the value dumped, and not as
    // a crash.
    const std::vector<Nested> nested = {
        {j["levelProgresses"][0], {"levelName", "maxReachedWave"}},
        {j["inventory"], {"_currencies", "_items", "_currentInstanceId", "currencies"}},
        {j["inventory"]["_items"][0], {"itemId", "instanceId", "level", "amount"}},
        {j["weeklyLoginQuestData"], {"startTimestamp", "claimedDays"}},
        {j["unfinishedLevelData"],
         {"selectedBoostCards", "earnedResources", "baseHp", "lastClearedWaveNumber", "pathToBaseWaypoints", "placedBuildings",
          "pathEndSquarePosition", "lastPathSquarePosition", "isValid", "isDailyChallenge", "usedReviveChances",
          "usedTowerUpgradeChances"}},
        {j["unfinishedLevelData"]["placedBuildings"][0], {"buildingId", "position", "rotation"}},
        {j["unfinishedLevelData"]["placedBuildings"][0]["rotation"], {"x", "y", "z", "w"}},
        {j["levelPlayCounts"][0], {"worldName", "playCount"}},
        {j["dailyStocks"], {"timestamp", "usedRewardedAdStocks", "usedFreeClaimStocks", "dailyShopStocks"}},
        {j["dailyStocks"]["usedRewardedAdStocks"][0], {"itemId", "count"}},
        {j["dailyStocks"]["dailyShopStocks"][0], {"itemAndCount", "discount", "remainingStock", "slot"}},
        {j["selectedDeckPersistentData"], {"slots"}},
        {j["selectedDeckPersistentData"]["slots"][0], {"slot", "itemInstanceId"}},
        {j["dailyChallengeData"], {"utc00", "playCount"}},
        {j["shopItemRecords"][0], {"itemId", "buyCount"}},
        {j["unlockedPerks"][0], {"value"}},
    };
    for (const Nested& n : nested) EXPECT_EQ(Keys(n.value), n.keys) << n.value.dump();
    EXPECT_EQ(j["inventory"]["_currencies"].dump(), R"({"Coin":1200,"Gem":35,"Energy":2})");
    // The wallet is written twice, under both names and with equal content. Reading uses only the
    // first of them, as a later test shows.
    EXPECT_EQ(j["inventory"]["currencies"], j["inventory"]["_currencies"]);
    // The sort option is stored as its number: the sample holds ByQuality, which is written as 1.
    // Renumbering the options would change what existing saves mean.
    EXPECT_EQ(j["inventorySortPreference"], 1);
}

TEST(PlayerDataJsonTest, WaypointsAreThreeBareValuesEach) {
    Json j = JsonText::Parse(testsupport::RichRecord()->ToJsonText());
    // Waypoints are flattened into one list, with no object around each: vector, vector, number,
    // then the next waypoint. The sample's two waypoints thus give six elements.
    EXPECT_EQ(j["unfinishedLevelData"]["pathToBaseWaypoints"].dump(),
              R"([{"x":0.0,"y":0.5,"z":-1.0},{"x":1.0,"y":0.0,"z":0.0},0.0,{"x":3.0,"y":0.5,"z":-1.0},{"x":0.0,"y":0.0,"z":1.0},12.5])");

    const std::string v = R"({"x":1,"y":2,"z":3})";
    struct Case {
        std::string list;
        bool readable;
    };
    // A list is readable when its length is a multiple of three and each place holds the right
    // kind. Four or five elements fail on length, while a vector, 5, vector has the right length
    // and fails on its second place. A null roll is refused too, although null stands for an
    // absent value in members such as worldToPlay.
    const std::vector<Case> cases = {
        {"[]", true},
        {"[" + v + "," + v + ",4]", true},
        {"[" + v + "]", false},
        {"[" + v + "," + v + "]", false},
        {"[" + v + "," + v + ",4," + v + "]", false},
        {"[" + v + "," + v + ",4," + v + "," + v + "]", false},
        {"[" + v + ",5," + v + "]", false},
        {"[4," + v + "," + v + "]", false},
        {"[" + v + "," + v + ",null]", false},
    };
    for (const Case& c : cases) {
        const std::string text = R"({"unfinishedLevelData":{"pathToBaseWaypoints":)" + c.list + "}}";
        if (c.readable) {
            EXPECT_NO_THROW(Read(text)) << c.list;
        } else {
            EXPECT_THROW(Read(text), JsonFormatError) << c.list;
        }
    }
    // Three elements make one waypoint, with the closing 4 as its Roll.
    auto two = Read(R"({"unfinishedLevelData":{"pathToBaseWaypoints":[)" + v + "," + v + R"(,4]}})");
    ASSERT_EQ(two->UnfinishedLevelData->PathToBaseWaypoints.size(), 1u);
    EXPECT_EQ(two->UnfinishedLevelData->PathToBaseWaypoints[0].Roll, 4.0f);
    EXPECT_EQ(two->UnfinishedLevelData->PathToBaseWaypoints[0].Tangent, glm::vec3(1, 2, 3));
}

TEST(PlayerDataJsonTest, AbsentMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    auto empty = Read("{}");
    // A missing level and a missing wallet stay absent and do not turn into empty ones, so the
    // result equals a default-constructed record.
    EXPECT_TRUE(*empty == PlayerData());
    EXPECT_FALSE(empty->UnfinishedLevelData.has_value());
    EXPECT_FALSE(empty->Inventory.HasCurrencies());

    // Mixes the ways a member can be left out: not named at all, named with null as worldToPlay
    // is, or missing inside a nested object that is present. The unknown member has nested
    // content, so a whole subtree has to be skipped.
    auto partial = Read(R"({"playerLevel":4,"somethingNew":{"deep":[1,2]},"weeklyLoginQuestData":{"startTimestamp":86400},)"
                        R"("unfinishedLevelData":{"baseHp":12},"worldToPlay":null,"inventory":{"_currencies":{"Coin":5}}})");
    EXPECT_EQ(partial->PlayerLevel, 4);
    EXPECT_EQ(partial->WeeklyLoginQuestData.StartTimestamp, 86400);
    EXPECT_TRUE(partial->WeeklyLoginQuestData.ClaimedDays.empty());
    ASSERT_TRUE(partial->UnfinishedLevelData.has_value());
    // The text has no isValid, so true is the default of a level that is present. An unfinished
    // level without the flag therefore counts as valid.
    EXPECT_TRUE(partial->UnfinishedLevelData->IsValid);
    EXPECT_EQ(partial->UnfinishedLevelData->BaseHp, 12.0f);
    EXPECT_FALSE(partial->UnfinishedLevelData->EarnedResources.has_value());
    EXPECT_FALSE(partial->WorldToPlay.has_value());
    EXPECT_EQ(partial->Inventory.Currencies()[ResourceType::Coin], 5);
    EXPECT_TRUE(partial->Inventory.Items().empty());
}

TEST(PlayerDataJsonTest, OnlyTheFirstWalletIsReadAndARepeatedCurrencyAddsUp) {
    auto data = Read(R"({"inventory":{"_currencies":{"Coin":100,"Gem":1,"Coin":20},"currencies":{"Coin":999}}})");
    // 100 + 20 gives 120, and the 999 under the second name is not added. A count of 2 shows that
    // the repeated Coin joined its first entry.
    EXPECT_EQ(data->Inventory.Currencies()[ResourceType::Coin], 120);
    EXPECT_EQ(data->Inventory.Currencies().Count(), 2u);
}

TEST(PlayerDataJsonTest, NullContainersAreWrittenAsNullAndReadBackAsAbsent) {
    PlayerData data;
    // A default level has no earned resources, so this record has two absent containers, one in
    // the inventory and one in the level. Both must come back as absent, which is a different
    // state from an empty container.
    data.UnfinishedLevelData.emplace();
    const std::string text = data.ToJsonText();
    EXPECT_NE(text.find(R"("_currencies":null)"), std::string::npos);
    EXPECT_NE(text.find(R"("earnedResources":null)"), std::string::npos);
    auto back = Read(text);
    EXPECT_FALSE(back->Inventory.HasCurrencies());
    ASSERT_TRUE(back->UnfinishedLevelData.has_value());
    EXPECT_FALSE(back->UnfinishedLevelData->EarnedResources.has_value());
    EXPECT_TRUE(*back == data);
}

TEST(PlayerDataJsonTest, FloatsThatAreNotNumbersStillGiveAReadableSave) {
    // JSON has no NaN or infinity, and nlohmann writes such floats as null. A null roll makes the
    // waypoint list unreadable, so one bad float could cost the player the whole save. The writer
    // puts finite numbers in their place: NaN becomes 0, and the infinities become the largest and
    // the lowest float.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    auto data = testsupport::RichRecord();
    data->UnfinishedLevelData->BaseHp = nan;
    data->UnfinishedLevelData->PathToBaseWaypoints[0].Roll = inf;
    data->UnfinishedLevelData->PlacedBuildings[0].Position.x = -inf;
    data->DailyStocks.DailyShopStocks[0].Discount = nan;
    const std::string text = data->ToJsonText();
    // Searches the whole text, so it holds only while the sample has no absent member written as
    // null before a comma.
    EXPECT_EQ(text.find("null,"), std::string::npos) << text;
    auto back = Read(text);
    EXPECT_EQ(back->UnfinishedLevelData->BaseHp, 0.0f);
    EXPECT_EQ(back->UnfinishedLevelData->PathToBaseWaypoints[0].Roll, std::numeric_limits<float>::max());
    // lowest() is the most negative float; min() would be the smallest positive normal one.
    EXPECT_EQ(back->UnfinishedLevelData->PlacedBuildings[0].Position.x, std::numeric_limits<float>::lowest());
    EXPECT_EQ(back->DailyStocks.DailyShopStocks[0].Discount, 0.0f);
}

TEST(PlayerDataJsonTest, MembersOfTheWrongKindMakeTheTextUnreadable) {
    // Values are not converted between kinds: a string of digits is no number, 1 is no boolean,
    // and 1.5 does not fit an integer. Range counts as well: instance ids are unsigned, so -1 is
    // refused, and 9223372036854775808 is one more than a signed 64-bit timestamp can hold.
    const std::vector<std::string> bad = {
        R"([])",
        R"("save")",
        R"({"playerLevel":"7"})",
        R"({"playerLevel":1.5})",
        R"({"dataVersion":true})",
        R"({"levelProgresses":{}})",
        R"({"levelProgresses":[5]})",
        R"({"worldToPlay":3})",
        R"({"inventory":[]})",
        R"({"inventory":{"_currencies":[]}})",
        R"({"inventory":{"_currencies":{"Coin":"many"}}})",
        R"({"inventory":{"_items":[{"instanceId":-1}]}})",
        R"({"inventory":{"_currentInstanceId":-3}})",
        R"({"unlockedPerks":["CardStarter"]})",
        R"({"unfinishedLevelData":{"isValid":1}})",
        R"({"unfinishedLevelData":{"earnedResources":7}})",
        R"({"unfinishedLevelData":{"pathEndSquarePosition":[1,2,3]}})",
        R"({"lastEnergyRegenTimestamp":9223372036854775808})",
        R"({"dailyStocks":{"dailyShopStocks":[{"discount":"half"}]}})",
    };
    // The type matters as much as the failure: an exception of nlohmann's own would fail this
    // check.
    for (const std::string& text : bad) EXPECT_THROW(Read(text), JsonFormatError) << text;
}

TEST(PlayerDataJsonTest, IdsReadFromTheirValueMember) {
    auto data = Read(R"({"unlockedPerks":[{"value":"CardStarter"},{},{"value":null}]})");
    // An empty object and a null value both give a null id and keep their place, so the list still
    // has three entries.
    ASSERT_EQ(data->UnlockedPerks.size(), 3u);
    EXPECT_EQ(data->UnlockedPerks[0], PerkId::CardStarter);
    EXPECT_TRUE(data->UnlockedPerks[1].IsNull());
    EXPECT_TRUE(data->UnlockedPerks[2].IsNull());
}

TEST(PlayerDataJsonTest, DailyChallengeSlotsHaveTheirOwnForm) {
    Json list = JsonText::Parse(R"([{"slot":0,"buildingId":{"value":"IceTower"}},{"slot":3}])");
    std::vector<DailyChallengeSlotPersistentData> slots;
    for (const JsonReader& r : JsonReader(list, "slots").Elements()) {
        // A new slot for each element, so that nothing of the first can carry over into the
        // second, whose building id is absent.
        DailyChallengeSlotPersistentData s;
        ReadFrom(r, s);
        slots.push_back(s);
    }
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0], DailyChallengeSlotPersistentData(0, BuildingId::IceTower));
    EXPECT_EQ(slots[1].Slot, 3);
    EXPECT_TRUE(slots[1].BuildingId.IsNull());
    EXPECT_EQ(JsonText::Dump(Json(slots[0])), R"({"slot":0,"buildingId":{"value":"IceTower"}})");
}

} // namespace
