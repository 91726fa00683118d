#pragma once

#include "data/ids/BuildingId.h"

#include <nlohmann/json.hpp>

namespace varnok {

class JsonReader;

// A tower the player chose for one slot of the daily challenge. Kept apart from the save
// record, under its own preference key.
struct DailyChallengeSlotPersistentData {
    int Slot = 0;
    varnok::BuildingId BuildingId;

    DailyChallengeSlotPersistentData() = default;
    DailyChallengeSlotPersistentData(int slot, varnok::BuildingId buildingId) : Slot(slot), BuildingId(std::move(buildingId)) {}
    friend bool operator==(const DailyChallengeSlotPersistentData&, const DailyChallengeSlotPersistentData&) = default;
};

void to_json(nlohmann::ordered_json& j, const DailyChallengeSlotPersistentData& value);
void ReadFrom(const JsonReader& reader, DailyChallengeSlotPersistentData& value);

} // namespace varnok
