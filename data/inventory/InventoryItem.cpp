/*
 * Writes an owned entry as an object of four members and reads it back under the same names; a
 * number absent from the JSON leaves its field as it was.
 */
#include "data/inventory/InventoryItem.h"

#include "data/json/JsonReader.h"

namespace varnok {

void to_json(nlohmann::ordered_json& j, const InventoryItem& item) {
    j = nlohmann::ordered_json::object();
    j["itemId"] = item.ItemId();
    j["instanceId"] = item.InstanceId();
    j["level"] = item.Level();
    j["amount"] = item.Amount();
}

void ReadFrom(const JsonReader& reader, InventoryItem& item) {
    reader.ExpectObject();
    reader.Read("itemId", item._itemId);
    reader.Read("instanceId", item._instanceId);
    reader.Read("level", item._level);
    reader.Read("amount", item._amount);
}

} // namespace varnok
