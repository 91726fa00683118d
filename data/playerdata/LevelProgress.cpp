/*
 * Converts a level's progress to JSON and back; a stored wave replaces the one in memory, even
 * when the stored one is lower.
 */
#include "data/playerdata/LevelProgress.h"

#include "data/json/JsonReader.h"

namespace varnok {

void to_json(nlohmann::ordered_json& j, const LevelProgress& value) {
    j = nlohmann::ordered_json::object();
    j["levelName"] = value.LevelName;
    j["maxReachedWave"] = value.MaxReachedWave;
}

void ReadFrom(const JsonReader& reader, LevelProgress& value) {
    reader.ExpectObject();
    reader.Read("levelName", value.LevelName);
    reader.Read("maxReachedWave", value.MaxReachedWave);
}

} // namespace varnok
