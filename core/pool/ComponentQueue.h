#pragma once

#include "core/utils/RingQueue.h"
#include "engine/Ref.h"

#include <cstddef>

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
        _items.Enqueue(engine::Ref<T>(item));
        return true;
    }
    // The oldest living item, or null.
    T* Dequeue() {
        engine::Ref<T> next;
        while (_items.TryDequeue(next)) {
            if (T* item = next.Get()) return item;
        }
        return nullptr;
    }
    bool Contains(const T* item) const {
        bool found = false;
        if (item) _items.ForEach([&](const engine::Ref<T>& r) { found = found || r.Get() == item; });
        return found;
    }
    // Living items waiting.
    std::size_t Count() const {
        std::size_t n = 0;
        _items.ForEach([&n](const engine::Ref<T>& r) { n += r.Get() != nullptr ? 1 : 0; });
        return n;
    }
    void Clear() { _items.Clear(); }

private:
    RingQueue<engine::Ref<T>> _items;
};

} // namespace varnok
