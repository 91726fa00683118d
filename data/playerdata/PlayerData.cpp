/*
 * Turns the whole player record into save text and back. Writing goes through to_json to a JSON
 * value and then to compact text; reading parses the text, starts from a default record and lets
 * ReadFrom fill in what the text holds. Nested records are handed to their own functions. The
 * members are listed by hand in to_json, ReadFrom and operator==, so a new saved field has to be
 * added to all three.
 */
#include "data/playerdata/PlayerData.h"

#include "data/json/JsonReader.h"
#include "data/json/JsonText.h"

namespace varnok {

namespace {

using Json = nlohmann::ordered_json;

// A nested record written as null (which this game never does) reads as a new one.
template <class Record>
void ReadRecord(const JsonReader& reader, std::string_view name, Record& record) {
    auto m = reader.Member(name);
    if (!m) return;
    // Starting from a new record gives members missing inside the object their defaults, not what
    // the record held before.
    record = Record();
    if (!m->IsNull()) ReadFrom(*m, record);
}

// Chooses the ReadFrom overload by T and wraps it as the callable that ReadList takes.
template <class T>
auto ReadEach() {
    return [](const JsonReader& r, T& value) { ReadFrom(r, value); };
}

// A null element becomes an empty text, so the list keeps its length.
void ReadText(const JsonReader& r, std::string& text) { text = r.Text().value_or(std::string()); }

} // namespace

// DataVersion counts as well, so records with the same content but different versions are unequal.
bool operator==(const PlayerData& a, const PlayerData& b) {
    return a.LevelProgresses == b.LevelProgresses && a.UnlockedPerks == b.UnlockedPerks && a.WorldToPlay == b.WorldToPlay &&
           a.SelectedCampaignLevel == b.SelectedCampaignLevel && a.CompletedDailyChallenges == b.CompletedDailyChallenges &&
           a.Inventory == b.Inventory && a.LastIdleRewardClaimTimestamp == b.LastIdleRewardClaimTimestamp &&
           a.LastEnergyRegenTimestamp == b.LastEnergyRegenTimestamp && a.ClaimedWaveRewards == b.ClaimedWaveRewards &&
           a.WeeklyLoginQuestData == b.WeeklyLoginQuestData && a.DataVersion == b.DataVersion &&
           a.UnfinishedLevelData == b.UnfinishedLevelData && a.LevelPlayCounts == b.LevelPlayCounts &&
           a.DailyStocks == b.DailyStocks && a.SelectedDeckPersistentData == b.SelectedDeckPersistentData &&
           a.InventorySortPreference == b.InventorySortPreference && a.PlayerLevel == b.PlayerLevel &&
           a.DailyChallengeData == b.DailyChallengeData && a.ShopItemRecords == b.ShopItemRecords;
}

void to_json(Json& j, const PlayerData& data) {
    // An unset text is written as null and a set but empty one as an empty string, which keeps the
    // two apart in the save.
    auto optionalText = [](const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); };
    j = Json::object();
    j["levelProgresses"] = data.LevelProgresses;
    j["unlockedPerks"] = data.UnlockedPerks;
    j["worldToPlay"] = optionalText(data.WorldToPlay);
    j["selectedCampaignLevel"] = optionalText(data.SelectedCampaignLevel);
    j["completedDailyChallenges"] = data.CompletedDailyChallenges;
    j["inventory"] = data.Inventory;
    j["lastIdleRewardClaimTimestamp"] = data.LastIdleRewardClaimTimestamp;
    j["lastEnergyRegenTimestamp"] = data.LastEnergyRegenTimestamp;
    j["claimedWaveRewards"] = data.ClaimedWaveRewards;
    j["weeklyLoginQuestData"] = data.WeeklyLoginQuestData;
    j["dataVersion"] = data.DataVersion;
    j["unfinishedLevelData"] = data.UnfinishedLevelData ? Json(*data.UnfinishedLevelData) : Json(nullptr);
    j["levelPlayCounts"] = data.LevelPlayCounts;
    j["dailyStocks"] = data.DailyStocks;
    j["selectedDeckPersistentData"] = data.SelectedDeckPersistentData;
    j["inventorySortPreference"] = static_cast<int>(data.InventorySortPreference);
    j["playerLevel"] = data.PlayerLevel;
    j["dailyChallengeData"] = data.DailyChallengeData;
    j["shopItemRecords"] = data.ShopItemRecords;
}

// Fields are filled one after another, so a JsonFormatError midway leaves the earlier ones
// changed. FromJsonText reads into a record of its own, which is discarded on a throw.
void ReadFrom(const JsonReader& reader, PlayerData& data) {
    reader.ExpectObject();
    reader.ReadList("levelProgresses", data.LevelProgresses, ReadEach<LevelProgress>());
    reader.ReadList("unlockedPerks", data.UnlockedPerks, [](const JsonReader& r, PerkId& id) { id = r.AsId<PerkId>(); });
    reader.Read("worldToPlay", data.WorldToPlay);
    reader.Read("selectedCampaignLevel", data.SelectedCampaignLevel);
    reader.ReadList("completedDailyChallenges", data.CompletedDailyChallenges, ReadText);
    // Unlike ReadRecord, this does not reset first: an object is read over the inventory already
    // there, and null leaves it as it was.
    if (auto m = reader.Member("inventory")) {
        // Without an inventory the record has no wallet, which start-up refuses.
        if (!m->IsNull()) ReadFrom(*m, data.Inventory);
    }
    reader.Read("lastIdleRewardClaimTimestamp", data.LastIdleRewardClaimTimestamp);
    reader.Read("lastEnergyRegenTimestamp", data.LastEnergyRegenTimestamp);
    reader.ReadList("claimedWaveRewards", data.ClaimedWaveRewards, ReadText);
    ReadRecord(reader, "weeklyLoginQuestData", data.WeeklyLoginQuestData);
    reader.Read("dataVersion", data.DataVersion);
    if (auto m = reader.Member("unfinishedLevelData")) {
        // Null means no unfinished level, so the old one is dropped before the check; emplace then
        // gives ReadFrom a new record to fill.
        data.UnfinishedLevelData.reset();
        if (!m->IsNull()) {
            data.UnfinishedLevelData.emplace();
            ReadFrom(*m, *data.UnfinishedLevelData);
        }
    }
    reader.ReadList("levelPlayCounts", data.LevelPlayCounts, ReadEach<LevelPlayCount>());
    ReadRecord(reader, "dailyStocks", data.DailyStocks);
    ReadRecord(reader, "selectedDeckPersistentData", data.SelectedDeckPersistentData);
    // The number is cast as it stands: 1 gives ByQuality, and a number without a named option is
    // kept and written back unchanged.
    if (auto m = reader.Member("inventorySortPreference")) data.InventorySortPreference = static_cast<InventorySortOption>(m->Int32());
    reader.Read("playerLevel", data.PlayerLevel);
    ReadRecord(reader, "dailyChallengeData", data.DailyChallengeData);
    reader.ReadList("shopItemRecords", data.ShopItemRecords, ReadEach<ShopItemRecord>());
}

// Building a Json from the record finds to_json by argument type, so that function has to stay in
// the record's namespace.
std::string PlayerData::ToJsonText() const { return JsonText::Dump(Json(*this)); }

std::unique_ptr<PlayerData> PlayerData::FromJsonText(const std::string& text, std::vector<std::string>* mends) {
    // JsonReader keeps a pointer to this value, not a copy, so json has to live until the reading
    // is done.
    Json json = JsonText::Parse(text);
    auto data = std::make_unique<PlayerData>();
    ReadFrom(JsonReader(json, "", mends), *data);
    return data;
}

} // namespace varnok
