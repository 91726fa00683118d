/*
 * Stores a deck place as its slot number and card instance id; reading overwrites the members
 * present and leaves the rest alone.
 */
#include "data/playerdata/DeckSlot.h"

#include "data/json/JsonReader.h"

namespace varnok {

void to_json(nlohmann::ordered_json& j, const DeckSlot& value) {
    j = nlohmann::ordered_json::object();
    j["slot"] = value.Slot;
    j["itemInstanceId"] = value.ItemInstanceId;
}

void ReadFrom(const JsonReader& reader, DeckSlot& value) {
    reader.ExpectObject();
    reader.Read("slot", value.Slot);
    reader.Read("itemInstanceId", value.ItemInstanceId);
}

} // namespace varnok
