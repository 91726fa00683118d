#pragma once

#include "core/utils/InsertionOrderedMap.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace varnok {

// A dictionary kept in data files as two parallel lists, keys and values. Before it is stored
// it writes itself into the lists; after it is read it rebuilds itself from them: a key that
// comes twice ends with its later value (keeping its first place), and entries past the
// shorter list are left out.
template <class K, class V, class Hash = std::hash<K>>
class SerializableDictionary : public InsertionOrderedMap<K, V, Hash> {
public:
    std::vector<K> keyData;
    std::vector<V> valueData;

    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (const auto& [k, v] : *this) {
            keyData.push_back(k);
            valueData.push_back(v);
        }
    }
    void OnAfterDeserialize() {
        this->Clear();
        const std::size_t n = std::min(keyData.size(), valueData.size());
        for (std::size_t i = 0; i < n; ++i) this->Set(keyData[i], valueData[i]);
    }
};

// The stored form: {"keyData": [...], "valueData": [...]}. A null key cannot be a key.
template <class K, class V, class Hash>
void to_json(nlohmann::json& j, const SerializableDictionary<K, V, Hash>& d) {
    SerializableDictionary<K, V, Hash> copy = d;
    copy.OnBeforeSerialize();
    j = nlohmann::json{{"keyData", copy.keyData}, {"valueData", copy.valueData}};
}

template <class K, class V, class Hash>
void from_json(const nlohmann::json& j, SerializableDictionary<K, V, Hash>& d) {
    if (!j.is_object()) throw std::invalid_argument("A dictionary must be an object with \"keyData\" and \"valueData\".");
    d.keyData.clear();
    d.valueData.clear();
    if (j.contains("keyData")) {
        for (const auto& k : j.at("keyData")) {
            if (k.is_null()) throw std::invalid_argument("Value cannot be null. (Parameter 'key')");
            d.keyData.push_back(k.get<K>());
        }
    }
    if (j.contains("valueData")) {
        for (const auto& v : j.at("valueData")) d.valueData.push_back(v.get<V>());
    }
    d.OnAfterDeserialize();
}

} // namespace varnok
