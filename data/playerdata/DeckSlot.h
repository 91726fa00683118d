#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

namespace varnok {

class JsonReader;

// One place of the deck and the tower card (an inventory instance id) in it.
struct DeckSlot {
    int Slot = 0;
    uint64_t ItemInstanceId = 0;

    friend bool operator==(const DeckSlot&, const DeckSlot&) = default;
};

void to_json(nlohmann::ordered_json& j, const DeckSlot& value);
void ReadFrom(const JsonReader& reader, DeckSlot& value);

} // namespace varnok
