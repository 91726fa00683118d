/*
 * Converts the week's start and its claimed days to JSON and back; a stored list replaces the days
 * held, keeping its order and repeats.
 */
#include "data/playerdata/PersistentWeeklyLoginQuestData.h"

#include "data/json/JsonReader.h"

namespace varnok {

void to_json(nlohmann::ordered_json& j, const PersistentWeeklyLoginQuestData& value) {
    j = nlohmann::ordered_json::object();
    j["startTimestamp"] = value.StartTimestamp;
    j["claimedDays"] = value.ClaimedDays;
}

void ReadFrom(const JsonReader& reader, PersistentWeeklyLoginQuestData& value) {
    reader.ExpectObject();
    reader.Read("startTimestamp", value.StartTimestamp);
    reader.ReadList("claimedDays", value.ClaimedDays, [](const JsonReader& r, int& day) { day = r.Int32(); });
}

} // namespace varnok
