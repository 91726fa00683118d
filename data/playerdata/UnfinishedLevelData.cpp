/*
 * Copies a saved battle and carries it to and from JSON. Writing and reading use the same keys,
 * and the path is flattened to three values per waypoint on the way out and regrouped on the way
 * in. Reading overwrites the record member by member, so an exception halfway leaves the earlier
 * members already changed.
 */
#include "data/playerdata/UnfinishedLevelData.h"

#include "data/json/JsonGlm.h"
#include "data/json/JsonReader.h"
#include "data/json/JsonText.h"

namespace varnok {

// Written by hand because ResourceContainer deletes its copy assignment, which would delete a
// defaulted one here too. A new field must be added to this list, or assignment leaves its old
// value in place; the defaulted copy constructor and comparison pick it up by themselves.
UnfinishedLevelData& UnfinishedLevelData::operator=(const UnfinishedLevelData& other) {
    // Without this check, assigning a record to itself would empty EarnedResources at the reset
    // and then find nothing to copy.
    if (this == &other) return *this;
    SelectedBoostCards = other.SelectedBoostCards;
    // The container is rebuilt by copy construction, so listeners on the old one do not carry
    // over.
    EarnedResources.reset();
    if (other.EarnedResources) EarnedResources.emplace(*other.EarnedResources);
    BaseHp = other.BaseHp;
    LastClearedWaveNumber = other.LastClearedWaveNumber;
    PathToBaseWaypoints = other.PathToBaseWaypoints;
    PlacedBuildings = other.PlacedBuildings;
    PathEndSquarePosition = other.PathEndSquarePosition;
    LastPathSquarePosition = other.LastPathSquarePosition;
    IsValid = other.IsValid;
    IsDailyChallenge = other.IsDailyChallenge;
    UsedReviveChances = other.UsedReviveChances;
    UsedTowerUpgradeChances = other.UsedTowerUpgradeChances;
    return *this;
}

void to_json(nlohmann::ordered_json& j, const UnfinishedLevelData& value) {
    using Json = nlohmann::ordered_json;
    j = Json::object();
    j["selectedBoostCards"] = value.SelectedBoostCards;
    j["earnedResources"] = value.EarnedResources ? Json(*value.EarnedResources) : Json(nullptr);
    j["baseHp"] = JsonText::Float(value.BaseHp);
    j["lastClearedWaveNumber"] = value.LastClearedWaveNumber;
    // Two waypoints give six elements: position, tangent, roll, position, tangent, roll.
    Json waypoints = Json::array();
    for (const PathWaypoint& w : value.PathToBaseWaypoints) {
        waypoints.push_back(Vector3ToJson(w.Position));
        waypoints.push_back(Vector3ToJson(w.Tangent));
        waypoints.push_back(JsonText::Float(w.Roll));
    }
    j["pathToBaseWaypoints"] = std::move(waypoints);
    j["placedBuildings"] = value.PlacedBuildings;
    j["pathEndSquarePosition"] = Vector3ToJson(value.PathEndSquarePosition);
    j["lastPathSquarePosition"] = Vector3ToJson(value.LastPathSquarePosition);
    j["isValid"] = value.IsValid;
    j["isDailyChallenge"] = value.IsDailyChallenge;
    j["usedReviveChances"] = value.UsedReviveChances;
    j["usedTowerUpgradeChances"] = value.UsedTowerUpgradeChances;
}

void ReadFrom(const JsonReader& reader, UnfinishedLevelData& value) {
    reader.ExpectObject();
    reader.ReadList("selectedBoostCards", value.SelectedBoostCards, [](const JsonReader& r, CardId& id) { id = r.AsId<CardId>(); });
    if (auto m = reader.Member("earnedResources")) {
        // Null therefore clears the resources, matching the null that to_json writes when there
        // are none.
        value.EarnedResources.reset();
        if (!m->IsNull()) {
            // Read into a fresh container, because its ReadFrom adds to the amounts already there.
            ResourceContainer earned;
            ReadFrom(*m, earned);
            value.EarnedResources.emplace(earned);
        }
    }
    reader.Read("baseHp", value.BaseHp);
    reader.Read("lastClearedWaveNumber", value.LastClearedWaveNumber);
    if (auto m = reader.Member("pathToBaseWaypoints")) {
        std::vector<JsonReader> values = m->Elements();
        // The loop below reads i + 1 and i + 2 unchecked, so a length such as 7 must not reach it.
        if (values.size() % 3 != 0) {
            m->Fail("a path holds three values per waypoint, but this one holds " + std::to_string(values.size()));
        }
        std::vector<PathWaypoint> waypoints;
        waypoints.reserve(values.size() / 3);
        for (size_t i = 0; i < values.size(); i += 3) {
            waypoints.push_back({ReadVector3(values[i]), ReadVector3(values[i + 1]), values[i + 2].Float()});
        }
        // Replaced only once the whole list is built, so an exception on a bad waypoint leaves the
        // previous path.
        value.PathToBaseWaypoints = std::move(waypoints);
    }
    reader.ReadList("placedBuildings", value.PlacedBuildings, [](const JsonReader& r, PlacedBuildingData& b) { ReadFrom(r, b); });
    if (auto m = reader.Member("pathEndSquarePosition")) value.PathEndSquarePosition = ReadVector3(*m);
    if (auto m = reader.Member("lastPathSquarePosition")) value.LastPathSquarePosition = ReadVector3(*m);
    reader.Read("isValid", value.IsValid);
    reader.Read("isDailyChallenge", value.IsDailyChallenge);
    reader.Read("usedReviveChances", value.UsedReviveChances);
    reader.Read("usedTowerUpgradeChances", value.UsedTowerUpgradeChances);
}

} // namespace varnok
