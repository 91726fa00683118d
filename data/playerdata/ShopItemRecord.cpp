/*
 * Writes a shop purchase count as a JSON object of "itemId" and "buyCount", and reads the same two
 * keys back into a record.
 */
#include "data/playerdata/ShopItemRecord.h"

#include "data/json/JsonReader.h"

namespace varnok {

void to_json(nlohmann::ordered_json& j, const ShopItemRecord& value) {
    j = nlohmann::ordered_json::object();
    j["itemId"] = value.ItemId;
    j["buyCount"] = value.BuyCount;
}

void ReadFrom(const JsonReader& reader, ShopItemRecord& value) {
    reader.ExpectObject();
    reader.Read("itemId", value.ItemId);
    reader.Read("buyCount", value.BuyCount);
}

} // namespace varnok
