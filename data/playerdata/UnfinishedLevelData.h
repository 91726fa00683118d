#pragma once

#include "data/ids/CardId.h"
#include "data/playerdata/PathWaypoint.h"
#include "data/playerdata/PlacedBuildingData.h"
#include "data/resource/ResourceContainer.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace varnok {

class JsonReader;

// A battle saved between waves so that it can be resumed after the game was closed.
struct UnfinishedLevelData {
    std::vector<CardId> SelectedBoostCards;
    // Absent when the level saved none.
    std::optional<ResourceContainer> EarnedResources;
    float BaseHp = 0.0f;
    int LastClearedWaveNumber = 0;
    std::vector<PathWaypoint> PathToBaseWaypoints;
    std::vector<PlacedBuildingData> PlacedBuildings;
    glm::vec3 PathEndSquarePosition{0.0f};
    glm::vec3 LastPathSquarePosition{0.0f};
    // A new record may be resumed; clearing it only marks it so.
    bool IsValid = true;
    bool IsDailyChallenge = false;
    int UsedReviveChances = 0;
    int UsedTowerUpgradeChances = 0;

    UnfinishedLevelData() = default;
    UnfinishedLevelData(const UnfinishedLevelData&) = default;
    UnfinishedLevelData& operator=(const UnfinishedLevelData& other);
    friend bool operator==(const UnfinishedLevelData&, const UnfinishedLevelData&) = default;
};

void to_json(nlohmann::ordered_json& j, const UnfinishedLevelData& value);
// "pathToBaseWaypoints" is a flat list of position, tangent and roll per waypoint; a list whose
// length is not a multiple of three is rejected.
void ReadFrom(const JsonReader& reader, UnfinishedLevelData& value);

} // namespace varnok
