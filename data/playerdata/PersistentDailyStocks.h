#pragma once

#include "data/inventory/ItemAndCount.h"
#include "data/playerdata/DailyShopItemData.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

namespace varnok {

class JsonReader;

// The shop's stocks of one UTC day: what has been taken for ads and for free, and the deals.
struct PersistentDailyStocks {
    int64_t Timestamp = 0;
    std::vector<ItemAndCount> UsedRewardedAdStocks;
    std::vector<ItemAndCount> UsedFreeClaimStocks;
    std::vector<DailyShopItemData> DailyShopStocks;

    PersistentDailyStocks() = default;
    explicit PersistentDailyStocks(int64_t timestamp) : Timestamp(timestamp) {}
    friend bool operator==(const PersistentDailyStocks&, const PersistentDailyStocks&) = default;
};

void to_json(nlohmann::ordered_json& j, const PersistentDailyStocks& value);
void ReadFrom(const JsonReader& reader, PersistentDailyStocks& value);

} // namespace varnok
