/*
 * Converts a placed building to JSON and back, leaving position and rotation to shared helpers.
 */
#include "data/playerdata/PlacedBuildingData.h"

#include "data/json/JsonGlm.h"
#include "data/json/JsonReader.h"

namespace varnok {

void to_json(nlohmann::ordered_json& j, const PlacedBuildingData& value) {
    j = nlohmann::ordered_json::object();
    j["buildingId"] = value.BuildingId;
    j["position"] = Vector3ToJson(value.Position);
    j["rotation"] = RotationToJson(value.Rotation);
}

void ReadFrom(const JsonReader& reader, PlacedBuildingData& value) {
    reader.ExpectObject();
    reader.Read("buildingId", value.BuildingId);
    // These helpers return a value, so presence is checked here; otherwise an absent member could
    // not leave the field alone.
    if (auto m = reader.Member("position")) value.Position = ReadVector3(*m);
    if (auto m = reader.Member("rotation")) value.Rotation = ReadRotation(*m);
}

} // namespace varnok
