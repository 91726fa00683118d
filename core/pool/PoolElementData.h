#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace varnok {

// One pool's order: the template whose copies fill it and how many are made at start.
struct PoolElementData {
    std::string PoolElementTemplate;
    int InitialAmountInPool = 0;
};

void to_json(nlohmann::json& j, const PoolElementData& d);
// Both members are required; the amount is a whole number of at least 0.
void from_json(const nlohmann::json& j, PoolElementData& d);

} // namespace varnok
