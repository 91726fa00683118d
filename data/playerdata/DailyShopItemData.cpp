/*
 * Converts a shop offer to JSON and back, leaving the nested item to its own ReadFrom.
 */
#include "data/playerdata/DailyShopItemData.h"

#include "data/json/JsonReader.h"
#include "data/json/JsonText.h"

namespace varnok {

void to_json(nlohmann::ordered_json& j, const DailyShopItemData& value) {
    j = nlohmann::ordered_json::object();
    j["itemAndCount"] = value.ItemAndCount;
    // Widened straight to a double, 0.1f would be written as 0.10000000149011612.
    j["discount"] = JsonText::Float(value.Discount);
    j["remainingStock"] = value.RemainingStock;
    j["slot"] = value.Slot;
}

void ReadFrom(const JsonReader& reader, DailyShopItemData& value) {
    reader.ExpectObject();
    if (auto m = reader.Member("itemAndCount")) {
        // Reset first, so that null gives a default item and a partial object keeps nothing of the
        // old one.
        value.ItemAndCount = ItemAndCount();
        if (!m->IsNull()) ReadFrom(*m, value.ItemAndCount);
    }
    reader.Read("discount", value.Discount);
    reader.Read("remainingStock", value.RemainingStock);
    reader.Read("slot", value.Slot);
}

} // namespace varnok
