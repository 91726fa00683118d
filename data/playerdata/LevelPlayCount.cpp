/*
 * Writes a level's name and its start count as one object; reading into an existing value keeps
 * whatever the object does not mention.
 */
#include "data/playerdata/LevelPlayCount.h"

#include "data/json/JsonReader.h"

namespace varnok {

void to_json(nlohmann::ordered_json& j, const LevelPlayCount& value) {
    j = nlohmann::ordered_json::object();
    j["worldName"] = value.WorldName;
    j["playCount"] = value.PlayCount;
}

void ReadFrom(const JsonReader& reader, LevelPlayCount& value) {
    reader.ExpectObject();
    reader.Read("worldName", value.WorldName);
    reader.Read("playCount", value.PlayCount);
}

} // namespace varnok
