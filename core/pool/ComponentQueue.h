#pragma once

#include "core/utils/RingQueue.h"
#include "engine/Lifetime.h"
#include "engine/Ref.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace varnok {

// The queue behind the UI's small pools (floating texts, particle bursts, health bars, flying
// currency images). An item given back twice is queued once, and an item destroyed while it
// waits (its scene unloaded) is skipped instead of being handed out dead.
//
// Whether an item is waiting is kept in a small table beside the ring, so a give-back costs
// the same however many items wait. The table knows an item by its life flag: a waiting entry
// holds a handle on that flag, so no other item can be given the same one while it waits,
// even after the item itself is destroyed.
template <class T>
class ComponentQueue {
public:
    // False when the item is absent, destroyed or already waiting.
    bool Enqueue(T* item) {
        if (!item || !item->IsAlive()) return false;
        const Key key = KeyOf(item);
        if (_waiting.Contains(key)) return false;
        _waiting.Insert(key);
        _items.Enqueue(Entry{engine::Ref<T>(item), key});
        return true;
    }
    // The oldest living item, or null.
    T* Dequeue() {
        Entry next;
        while (_items.TryDequeue(next)) {
            _waiting.Erase(next.key);
            if (T* item = next.ref.Get()) return item;
        }
        return nullptr;
    }
    bool Contains(const T* item) const { return item && item->IsAlive() && _waiting.Contains(KeyOf(item)); }
    // Living items waiting.
    std::size_t Count() const {
        std::size_t n = 0;
        _items.ForEach([&n](const Entry& e) { n += e.ref.Get() != nullptr ? 1 : 0; });
        return n;
    }
    void Clear() {
        _items.Clear();
        _waiting.Clear();
    }

private:
    using Key = const engine::LifeBlock*;
    static Key KeyOf(const T* item) { return static_cast<const engine::Lifetime*>(item)->LifeToken().get(); }

    struct Entry {
        engine::Ref<T> ref;
        Key key = nullptr;
    };

    // An open-addressed set of keys on one array, kept at most half full: inserting and erasing
    // allocate nothing once it has held its largest number of keys.
    class KeySet {
    public:
        bool Contains(Key key) const {
            if (_slots.empty()) return false;
            for (std::size_t i = Home(key);; i = Next(i)) {
                if (_slots[i] == key) return true;
                if (!_slots[i]) return false;
            }
        }
        void Insert(Key key) {
            if ((_count + 1) * 2 > _slots.size()) Grow(_count + 1);
            std::size_t i = Home(key);
            while (_slots[i]) i = Next(i);
            _slots[i] = key;
            ++_count;
        }
        void Erase(Key key) {
            if (_slots.empty()) return;
            std::size_t i = Home(key);
            while (_slots[i] != key) {
                if (!_slots[i]) return;
                i = Next(i);
            }
            _slots[i] = nullptr;
            --_count;
            // Pull back the keys after the hole that would no longer be found past it.
            for (std::size_t j = Next(i); _slots[j]; j = Next(j)) {
                const std::size_t home = Home(_slots[j]);
                const bool reachable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
                if (reachable) {
                    _slots[i] = std::exchange(_slots[j], nullptr);
                    i = j;
                }
            }
        }
        void Clear() {
            _slots.clear();
            _count = 0;
        }

    private:
        std::size_t Home(Key key) const {
            const auto bits = reinterpret_cast<std::uintptr_t>(key);
            return static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull) & (_slots.size() - 1);
        }
        std::size_t Next(std::size_t i) const { return (i + 1) & (_slots.size() - 1); }
        void Grow(std::size_t keys) {
            std::size_t size = 16;
            while (size < keys * 2) size *= 2;
            std::vector<Key> old = std::exchange(_slots, std::vector<Key>(size, nullptr));
            _count = 0;
            for (Key k : old) {
                if (!k) continue;
                std::size_t i = Home(k);
                while (_slots[i]) i = Next(i);
                _slots[i] = k;
                ++_count;
            }
        }

        std::vector<Key> _slots; // a power of two long, or empty
        std::size_t _count = 0;
    };

    RingQueue<Entry> _items;
    KeySet _waiting;
};

} // namespace varnok
