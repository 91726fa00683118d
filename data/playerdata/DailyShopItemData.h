/*
 * Holds one shop offer as plain values that compare member by member, the discount exactly and
 * with no tolerance.
 */
#pragma once

#include "data/inventory/ItemAndCount.h"

#include <nlohmann/json.hpp>

namespace varnok {

class JsonReader;

// One offer of today's daily shop.
struct DailyShopItemData {
    // The type needs its namespace here because the member of the same name hides it inside the
    // struct.
    varnok::ItemAndCount ItemAndCount;
    float Discount = 0.0f;
    int RemainingStock = 0;
    int Slot = 0;

    DailyShopItemData() = default;
    DailyShopItemData(varnok::ItemAndCount itemAndCount, float discount, int remainingStock, int slot)
        : ItemAndCount(std::move(itemAndCount)), Discount(discount), RemainingStock(remainingStock), Slot(slot) {}
    friend bool operator==(const DailyShopItemData&, const DailyShopItemData&) = default;
};

void to_json(nlohmann::ordered_json& j, const DailyShopItemData& value);
void ReadFrom(const JsonReader& reader, DailyShopItemData& value);

} // namespace varnok
