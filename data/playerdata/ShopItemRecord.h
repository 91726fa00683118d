/*
 * Pairs a shop item's id with its purchase count, compares such records field by field, and
 * declares the two functions that carry them to and from JSON.
 */
#pragma once

#include "data/ids/ItemId.h"

#include <nlohmann/json.hpp>

namespace varnok {

class JsonReader;

// How often a shop item has been bought.
struct ShopItemRecord {
    varnok::ItemId ItemId;
    int BuyCount = 0;

    ShopItemRecord() = default;
    ShopItemRecord(varnok::ItemId itemId, int buyCount) : ItemId(std::move(itemId)), BuyCount(buyCount) {}
    friend bool operator==(const ShopItemRecord&, const ShopItemRecord&) = default;
};

void to_json(nlohmann::ordered_json& j, const ShopItemRecord& value);
void ReadFrom(const JsonReader& reader, ShopItemRecord& value);

} // namespace varnok
