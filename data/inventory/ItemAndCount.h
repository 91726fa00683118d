#pragma once

#include "data/ids/ItemId.h"

#include <nlohmann/json.hpp>

namespace varnok {

class JsonReader;

// An item and how many of it: shop contents, drop tables, used daily stocks.
struct ItemAndCount {
    varnok::ItemId ItemId;
    int Count = 0;

    ItemAndCount() = default;
    ItemAndCount(varnok::ItemId itemId, int count) : ItemId(std::move(itemId)), Count(count) {}
    friend bool operator==(const ItemAndCount&, const ItemAndCount&) = default;
};

void to_json(nlohmann::ordered_json& j, const ItemAndCount& value);
void ReadFrom(const JsonReader& reader, ItemAndCount& value);

} // namespace varnok
