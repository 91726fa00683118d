/*
 * Converts a pool order to and from JSON. Reading checks both members before it assigns either, so
 * a refused order throws std::invalid_argument and leaves the target untouched.
 */
#include "core/pool/PoolElementData.h"

#include <stdexcept>

namespace varnok {

void to_json(nlohmann::json& j, const PoolElementData& d) {
    j = nlohmann::json{{"PoolElementTemplate", d.PoolElementTemplate}, {"InitialAmountInPool", d.InitialAmountInPool}};
}

void from_json(const nlohmann::json& j, PoolElementData& d) {
    if (!j.is_object()) throw std::invalid_argument("A pool order must be an object.");
    if (!j.contains("PoolElementTemplate") || !j.at("PoolElementTemplate").is_string() ||
        j.at("PoolElementTemplate").get<std::string>().empty()) {
        throw std::invalid_argument("A pool order needs \"PoolElementTemplate\", the name of a template.");
    }
    // Compared as long long, so 3000000000 is refused as over 100000 instead of first being
    // narrowed to int. A value written 3.0 is refused too, since JSON reads it as a float.
    if (!j.contains("InitialAmountInPool") || !j.at("InitialAmountInPool").is_number_integer() ||
        j.at("InitialAmountInPool").get<long long>() < 0 || j.at("InitialAmountInPool").get<long long>() > 100000) {
        throw std::invalid_argument("A pool order needs \"InitialAmountInPool\", a whole number from 0 to 100000.");
    }
    d.PoolElementTemplate = j.at("PoolElementTemplate").get<std::string>();
    d.InitialAmountInPool = j.at("InitialAmountInPool").get<int>();
}

} // namespace varnok
