/*
 * Stores a slot's chosen building as a two-member object; reading a partial object changes just
 * the members it names and keeps the others.
 */
#include "data/playerdata/DailyChallengeSlotPersistentData.h"

#include "data/json/JsonReader.h"

namespace varnok {

void to_json(nlohmann::ordered_json& j, const DailyChallengeSlotPersistentData& value) {
    j = nlohmann::ordered_json::object();
    j["slot"] = value.Slot;
    j["buildingId"] = value.BuildingId;
}

void ReadFrom(const JsonReader& reader, DailyChallengeSlotPersistentData& value) {
    reader.ExpectObject();
    reader.Read("slot", value.Slot);
    reader.Read("buildingId", value.BuildingId);
}

} // namespace varnok
