/*
 * Writes the day and its play count under fixed names and reads them back; an absent member leaves
 * the field with its current value.
 */
#include "data/playerdata/DailyChallengePlayData.h"

#include "data/json/JsonReader.h"

namespace varnok {

void to_json(nlohmann::ordered_json& j, const DailyChallengePlayData& value) {
    j = nlohmann::ordered_json::object();
    j["utc00"] = value.Utc00;
    j["playCount"] = value.PlayCount;
}

void ReadFrom(const JsonReader& reader, DailyChallengePlayData& value) {
    reader.ExpectObject();
    reader.Read("utc00", value.Utc00);
    reader.Read("playCount", value.PlayCount);
}

} // namespace varnok
