#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace varnok {

// What a table used as a set keeps beside each address: nothing.
struct NoValue {};

// A table from addresses to small values on one array, kept at most half full: a look-up
// reads one place (or a few next to it) instead of a chain of nodes, and putting and erasing
// allocate nothing once it has held its largest number of keys. Null is no key. With
// NoValue (PointerSet) it is a set of addresses, one address a place.
template <class V>
class PointerTable {
public:
    // The value of `key`, or null.
    const V* Find(const void* key) const {
        if (!key || _slots.empty()) return nullptr;
        for (std::size_t i = Home(key);; i = Next(i)) {
            if (_slots[i].key == key) return &_slots[i].value;
            if (!_slots[i].key) return nullptr;
        }
    }
    bool Contains(const void* key) const { return Find(key) != nullptr; }
    // Puts `value` under `key`, replacing what was there; true when the key is new.
    bool Put(const void* key, V value) {
        if (!key) return false;
        if ((_count + 1) * 2 > _slots.size()) Grow(_count + 1);
        std::size_t i = Home(key);
        while (_slots[i].key && _slots[i].key != key) i = Next(i);
        const bool added = !_slots[i].key;
        if (added) ++_count;
        _slots[i] = Slot{key, std::move(value)};
        return added;
    }
    // As a set: adds `key`; false when it was there already.
    bool Insert(const void* key) { return Put(key, V{}); }
    void Erase(const void* key) {
        if (!key || _slots.empty()) return;
        std::size_t i = Home(key);
        while (_slots[i].key != key) {
            if (!_slots[i].key) return;
            i = Next(i);
        }
        _slots[i] = Slot{};
        --_count;
        // Pull back the keys after the hole that a look-up would no longer find past it.
        for (std::size_t j = Next(i); _slots[j].key; j = Next(j)) {
            const std::size_t home = Home(_slots[j].key);
            const bool stranded = i <= j ? (home <= i || home > j) : (home <= i && home > j);
            if (stranded) {
                _slots[i] = std::exchange(_slots[j], Slot{});
                i = j;
            }
        }
    }
    std::size_t Count() const { return _count; }
    // Room for `keys` keys, so that putting up to that many allocates nothing.
    void Reserve(std::size_t keys) {
        if (keys * 2 > _slots.size()) Grow(keys);
    }
    void Clear() {
        _slots.clear();
        _count = 0;
    }

private:
    struct Slot {
        const void* key = nullptr;
        [[no_unique_address]] V value{};
    };

    std::size_t Home(const void* key) const {
        const auto bits = reinterpret_cast<std::uintptr_t>(key);
        return static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 20) & (_slots.size() - 1);
    }
    std::size_t Next(std::size_t i) const { return (i + 1) & (_slots.size() - 1); }
    void Grow(std::size_t keys) {
        std::size_t size = 16;
        while (size < keys * 2) size *= 2;
        std::vector<Slot> old = std::exchange(_slots, std::vector<Slot>(size));
        _count = 0;
        for (Slot& s : old) {
            if (s.key) Put(s.key, std::move(s.value));
        }
    }

    std::vector<Slot> _slots; // a power of two long, or empty
    std::size_t _count = 0;
};

using PointerSet = PointerTable<NoValue>;

} // namespace varnok
