#pragma once

#include "core/utils/InsertionOrderedMap.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace varnok {

// An insertion-ordered dictionary whose stored form is one list of pairs. Loading indexes the
// list by key; a key that is missing or comes again is skipped (the pair stays in the list) and
// sets keyCollision, the author's warning. Lookups and enumeration go to the first pair of
// each key.
template <class K, class V, class Hash = std::hash<K>>
class GenericDictionary {
public:
    struct KeyValuePair {
        K Key{};
        V Value{};
        // A pair read without a key; it never enters the dictionary.
        bool KeyAbsent = false;
    };

    std::vector<KeyValuePair> list;
    bool keyCollision = false;

    bool IsReadOnly() const { return _isReadOnly; }
    void SetIsReadOnly(bool v) { _isReadOnly = v; }

    void OnBeforeSerialize() {}
    void OnAfterDeserialize() {
        _dict.Clear();
        _indexByKey.clear();
        keyCollision = false;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const KeyValuePair& p = list[i];
            if (p.KeyAbsent || _dict.ContainsKey(p.Key)) {
                keyCollision = true;
                continue;
            }
            _dict.TryAdd(p.Key, p.Value);
            _indexByKey[p.Key] = i;
        }
    }

    // std::out_of_range for a missing key.
    const V& operator[](const K& key) const { return _dict.At(key); }
    const V& At(const K& key) const { return _dict.At(key); }
    // Sets the value, replacing the key's pair in the list or appending a new one.
    void Set(const K& key, V value) {
        _dict.Set(key, value);
        auto it = _indexByKey.find(key);
        if (it != _indexByKey.end()) {
            list[it->second].Value = std::move(value);
        } else {
            _indexByKey[key] = list.size();
            list.push_back({key, std::move(value), false});
        }
    }
    // std::invalid_argument for a key that is there already; nothing changes then.
    void Add(const K& key, V value) {
        if (!_dict.TryAdd(key, value)) throw std::invalid_argument("An item with the same key has already been added.");
        _indexByKey[key] = list.size();
        list.push_back({key, std::move(value), false});
    }
    void Add(const std::pair<K, V>& pair) { Add(pair.first, pair.second); }

    // Removes the key, with every pair of it in the list (duplicates skipped at loading too, so
    // that it does not come back when the list is read again), and keeps the recorded positions
    // of the other keys right.
    bool Remove(const K& key) {
        if (!_dict.Remove(key)) return false;
        _indexByKey.erase(key);
        std::vector<std::size_t> removed;
        for (std::size_t i = list.size(); i-- > 0;) {
            if (!list[i].KeyAbsent && list[i].Key == key) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                removed.push_back(i);
            }
        }
        for (auto& [k, pos] : _indexByKey) {
            std::size_t before = static_cast<std::size_t>(
                std::count_if(removed.begin(), removed.end(), [pos = pos](std::size_t r) { return r < pos; }));
            pos -= before;
        }
        return true;
    }
    bool Contains(const std::pair<K, V>& pair) const {
        const V* v = _dict.Find(pair.first);
        return v && *v == pair.second;
    }
    bool Remove(const std::pair<K, V>& pair) { return Contains(pair) && Remove(pair.first); }
    void Clear() {
        _dict.Clear();
        list.clear();
        _indexByKey.clear();
    }

    std::size_t Count() const { return _dict.Count(); }
    bool ContainsKey(const K& key) const { return _dict.ContainsKey(key); }
    bool TryGetValue(const K& key, V& out) const { return _dict.TryGetValue(key, out); }
    std::vector<K> Keys() const { return _dict.Keys(); }
    std::vector<V> Values() const { return _dict.Values(); }
    auto begin() const { return _dict.begin(); }
    auto end() const { return _dict.end(); }

    // Copies the pairs, in enumeration order, into an array of fixed length from arrayIndex on.
    void CopyTo(std::vector<std::pair<K, V>>* array, int arrayIndex) const {
        if (!array) throw std::invalid_argument("The array cannot be null.");
        if (arrayIndex < 0) throw std::out_of_range("The starting array index cannot be negative.");
        if (array->size() < static_cast<std::size_t>(arrayIndex) ||
            array->size() - static_cast<std::size_t>(arrayIndex) < Count()) {
            throw std::invalid_argument("The destination array has fewer elements than the collection.");
        }
        std::size_t i = static_cast<std::size_t>(arrayIndex);
        for (const auto& p : _dict) (*array)[i++] = p;
    }

    // Where the key's pair sits in the list, or none (tests and the editor's warning).
    std::optional<std::size_t> IndexOf(const K& key) const {
        auto it = _indexByKey.find(key);
        if (it == _indexByKey.end()) return std::nullopt;
        return it->second;
    }

private:
    InsertionOrderedMap<K, V, Hash> _dict;
    std::unordered_map<K, std::size_t, Hash> _indexByKey;
    bool _isReadOnly = false;
};

// The stored form: {"list": [{"Key": ..., "Value": ...}, ...]}; a null or missing "Key" is an
// absent key.
template <class K, class V, class Hash>
void to_json(nlohmann::json& j, const GenericDictionary<K, V, Hash>& d) {
    nlohmann::json items = nlohmann::json::array();
    for (const auto& p : d.list) {
        nlohmann::json item;
        if (p.KeyAbsent) {
            item["Key"] = nullptr;
        } else {
            item["Key"] = p.Key;
        }
        item["Value"] = p.Value;
        items.push_back(std::move(item));
    }
    j = nlohmann::json{{"list", std::move(items)}};
}

template <class K, class V, class Hash>
void from_json(const nlohmann::json& j, GenericDictionary<K, V, Hash>& d) {
    if (!j.is_object() || !j.contains("list") || !j.at("list").is_array()) {
        throw std::invalid_argument("A dictionary must be an object with a \"list\" of pairs.");
    }
    d.list.clear();
    for (const auto& item : j.at("list")) {
        if (!item.is_object()) throw std::invalid_argument("A dictionary pair must be an object with \"Key\" and \"Value\".");
        typename GenericDictionary<K, V, Hash>::KeyValuePair p;
        if (!item.contains("Key") || item.at("Key").is_null()) {
            p.KeyAbsent = true;
        } else {
            p.Key = item.at("Key").template get<K>();
        }
        if (item.contains("Value")) p.Value = item.at("Value").template get<V>();
        d.list.push_back(std::move(p));
    }
    d.OnAfterDeserialize();
}

} // namespace varnok
