/*
 * Describes one placed piece by id, position and rotation, all held as values and compared
 * exactly.
 */
#pragma once

#include "data/ids/BuildingId.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

namespace varnok {

class JsonReader;

// A tower or path piece standing on the grid of an unfinished level.
struct PlacedBuildingData {
    varnok::BuildingId BuildingId;
    glm::vec3 Position{0.0f};
    // All four components are zero, which is not the identity rotation (that has w = 1). A record
    // read without a rotation keeps this value.
    glm::quat Rotation{0.0f, 0.0f, 0.0f, 0.0f};

    PlacedBuildingData() = default;
    PlacedBuildingData(varnok::BuildingId buildingId, glm::vec3 position, glm::quat rotation)
        : BuildingId(std::move(buildingId)), Position(position), Rotation(rotation) {}
    friend bool operator==(const PlacedBuildingData&, const PlacedBuildingData&) = default;
};

void to_json(nlohmann::ordered_json& j, const PlacedBuildingData& value);
void ReadFrom(const JsonReader& reader, PlacedBuildingData& value);

} // namespace varnok
