/*
 * Writes an item with its count as a two-member object and reads it back, refusing anything that
 * is not an object.
 */
#include "data/inventory/ItemAndCount.h"

#include "data/json/JsonReader.h"

namespace varnok {

void to_json(nlohmann::ordered_json& j, const ItemAndCount& value) {
    j = nlohmann::ordered_json::object();
    j["itemId"] = value.ItemId;
    j["count"] = value.Count;
}

void ReadFrom(const JsonReader& reader, ItemAndCount& value) {
    reader.ExpectObject();
    reader.Read("itemId", value.ItemId);
    reader.Read("count", value.Count);
}

} // namespace varnok
