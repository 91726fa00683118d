/*
 * Converts one day's stocks to JSON and back. A list that is present replaces the old one whole,
 * while an absent list stays beside the new timestamp.
 */
#include "data/playerdata/PersistentDailyStocks.h"

#include "data/json/JsonReader.h"

namespace varnok {

void to_json(nlohmann::ordered_json& j, const PersistentDailyStocks& value) {
    j = nlohmann::ordered_json::object();
    j["timestamp"] = value.Timestamp;
    j["usedRewardedAdStocks"] = value.UsedRewardedAdStocks;
    j["usedFreeClaimStocks"] = value.UsedFreeClaimStocks;
    j["dailyShopStocks"] = value.DailyShopStocks;
}

void ReadFrom(const JsonReader& reader, PersistentDailyStocks& value) {
    reader.ExpectObject();
    reader.Read("timestamp", value.Timestamp);
    // ReadFrom is overloaded, so its bare name could not be deduced as ReadList's callable; the
    // lambda fixes the element type.
    auto readItem = [](const JsonReader& r, ItemAndCount& item) { ReadFrom(r, item); };
    reader.ReadList("usedRewardedAdStocks", value.UsedRewardedAdStocks, readItem);
    reader.ReadList("usedFreeClaimStocks", value.UsedFreeClaimStocks, readItem);
    reader.ReadList("dailyShopStocks", value.DailyShopStocks, [](const JsonReader& r, DailyShopItemData& d) { ReadFrom(r, d); });
}

} // namespace varnok
