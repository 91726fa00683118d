#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace varnok {

// A hash map that keeps its entries in the order they were added; a removal closes the gap.
// Iteration is read-only so that keys cannot change under the index; change values through
// At, operator[] or Set.
template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class InsertionOrderedMap {
public:
    using Pair = std::pair<K, V>;
    using const_iterator = typename std::vector<Pair>::const_iterator;

    std::size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    bool ContainsKey(const K& key) const { return _index.count(key) > 0; }

    // False when the key is there already (nothing changes then).
    bool TryAdd(const K& key, V value) {
        if (ContainsKey(key)) return false;
        _index.emplace(key, _entries.size());
        _entries.emplace_back(key, std::move(value));
        return true;
    }
    // Adds, or replaces the value in place (the key keeps its position).
    void Set(const K& key, V value) {
        if (V* v = Find(key)) {
            *v = std::move(value);
            return;
        }
        TryAdd(key, std::move(value));
    }
    V& operator[](const K& key) {
        if (V* v = Find(key)) return *v;
        TryAdd(key, V{});
        return _entries.back().second;
    }
    // std::out_of_range for a missing key.
    V& At(const K& key) {
        if (V* v = Find(key)) return *v;
        throw std::out_of_range("The given key was not present in the dictionary.");
    }
    const V& At(const K& key) const { return const_cast<InsertionOrderedMap*>(this)->At(key); }
    V* Find(const K& key) {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    const V* Find(const K& key) const { return const_cast<InsertionOrderedMap*>(this)->Find(key); }
    bool TryGetValue(const K& key, V& out) const {
        if (const V* v = Find(key)) {
            out = *v;
            return true;
        }
        return false;
    }
    // Position in the order, or -1.
    long IndexOf(const K& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? -1 : static_cast<long>(it->second);
    }
    bool Remove(const K& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return false;
        const std::size_t at = it->second;
        _index.erase(it);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(at));
        for (std::size_t i = at; i < _entries.size(); ++i) _index[_entries[i].first] = i;
        return true;
    }
    void Clear() {
        _entries.clear();
        _index.clear();
    }

    std::vector<K> Keys() const {
        std::vector<K> out;
        out.reserve(_entries.size());
        for (const auto& e : _entries) out.push_back(e.first);
        return out;
    }
    std::vector<V> Values() const {
        std::vector<V> out;
        out.reserve(_entries.size());
        for (const auto& e : _entries) out.push_back(e.second);
        return out;
    }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    const std::vector<Pair>& Entries() const { return _entries; }

private:
    std::vector<Pair> _entries;
    std::unordered_map<K, std::size_t, Hash, Eq> _index;
};

} // namespace varnok
