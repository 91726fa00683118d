#pragma once

#include "core/utils/SerializableDictionary.h"
#include "platform/RemoteConfigService.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace varnok {

// One remote value as the editor keeps it: a flag, a whole number, a number or a text.
using RemoteValue = platform::RemoteConfigService::DefaultValue;

// A table of remote values by key, kept in data files as a serialisable dictionary.
class RemoteValueDictionary : public SerializableDictionary<std::string, RemoteValue> {
public:
    using Base = SerializableDictionary<std::string, RemoteValue>;
};

// In the dictionary's stored form, not as a plain list of pairs.
void to_json(nlohmann::json& j, const RemoteValueDictionary& d);
void from_json(const nlohmann::json& j, RemoteValueDictionary& d);

} // namespace varnok

namespace nlohmann {

// A remote value is written as the JSON value of its kind and read back as the same kind.
template <>
struct adl_serializer<varnok::RemoteValue> {
    static void to_json(json& j, const varnok::RemoteValue& v) {
        std::visit([&j](const auto& x) { j = x; }, v);
    }
    static void from_json(const json& j, varnok::RemoteValue& v) {
        if (j.is_boolean()) {
            v = j.get<bool>();
        } else if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
            throw std::invalid_argument("A remote whole number must fit in 64 bits with its sign.");
        } else if (j.is_number_integer()) {
            v = j.get<int64_t>();
        } else if (j.is_number_float()) {
            v = j.get<double>();
        } else if (j.is_string()) {
            v = j.get<std::string>();
        } else {
            throw std::invalid_argument("A remote value must be a flag, a number or a text, not " + std::string(j.type_name()) +
                                        ".");
        }
    }
};

} // namespace nlohmann
