#pragma once

#include "engine/Ref.h"

#include <algorithm>
#include <cstddef>
#include <deque>

namespace varnok {

// The queue behind the UI's small pools (floating texts, particle bursts, health bars, flying
// currency images). An item given back twice is queued once, and an item destroyed while it
// waits (its scene unloaded) is skipped instead of being handed out dead.
template <class T>
class ComponentQueue {
public:
    // False when the item is absent, destroyed or already waiting.
    bool Enqueue(T* item) {
        if (!item || Contains(item)) return false;
        _items.emplace_back(item);
        return true;
    }
    // The oldest living item, or null.
    T* Dequeue() {
        while (!_items.empty()) {
            T* item = _items.front().Get();
            _items.pop_front();
            if (item) return item;
        }
        return nullptr;
    }
    bool Contains(const T* item) const {
        return item && std::any_of(_items.begin(), _items.end(), [item](const engine::Ref<T>& r) { return r.Get() == item; });
    }
    // Living items waiting.
    std::size_t Count() const {
        return static_cast<std::size_t>(
            std::count_if(_items.begin(), _items.end(), [](const engine::Ref<T>& r) { return r.Get() != nullptr; }));
    }
    void Clear() { _items.clear(); }

private:
    std::deque<engine::Ref<T>> _items;
};

} // namespace varnok
