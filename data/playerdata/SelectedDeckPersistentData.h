#pragma once

#include "data/playerdata/DeckSlot.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace varnok {

class JsonReader;

// The deck: the tower cards the battle offers, by slot.
struct SelectedDeckPersistentData {
    std::vector<DeckSlot> Slots;

    friend bool operator==(const SelectedDeckPersistentData&, const SelectedDeckPersistentData&) = default;
};

void to_json(nlohmann::ordered_json& j, const SelectedDeckPersistentData& value);
void ReadFrom(const JsonReader& reader, SelectedDeckPersistentData& value);

} // namespace varnok
