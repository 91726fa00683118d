/*
 * Turns a deck into a JSON object with a "slots" list and back, passing each slot of the list to
 * the slot's own ReadFrom.
 */
#include "data/playerdata/SelectedDeckPersistentData.h"

#include "data/json/JsonReader.h"

namespace varnok {

void to_json(nlohmann::ordered_json& j, const SelectedDeckPersistentData& value) {
    j = nlohmann::ordered_json::object();
    j["slots"] = value.Slots;
}

void ReadFrom(const JsonReader& reader, SelectedDeckPersistentData& value) {
    reader.ExpectObject();
    reader.ReadList("slots", value.Slots, [](const JsonReader& r, DeckSlot& s) { ReadFrom(r, s); });
}

} // namespace varnok
