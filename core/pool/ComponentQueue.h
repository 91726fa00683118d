#pragma once

#include "core/utils/PointerTable.h"
#include "core/utils/RingQueue.h"
#include "engine/Lifetime.h"
#include "engine/Ref.h"

#include <cstddef>

namespace varnok {

// The queue behind the template pools (enemies, coins, effects) and the UI's small pools
// (floating texts, particle bursts, health bars, flying currency images). An item given back
// twice is queued once, and an item destroyed while it waits (its scene unloaded) is skipped
// instead of being handed out dead.
//
// Whether an item is waiting is kept in a set of addresses beside the ring, so a give-back
// costs the same however many items wait. The set knows an item by its life flag: a waiting
// entry holds a handle on that flag, so no other item can be given the same one while it
// waits, even after the item itself is destroyed.
template <class T>
class ComponentQueue {
public:
    // False when the item is absent, destroyed or already waiting.
    bool Enqueue(T* item) {
        if (!Living(item)) return false;
        const Key key = KeyOf(item);
        if (!_waiting.Insert(key)) return false;
        _items.Enqueue(Entry{engine::Ref<T>(item), key});
        return true;
    }
    // The owning pool has made one more item: room is kept for every item it has made, so
    // that giving them all back later allocates nothing; only the making allocates.
    void KeepRoomForOneMore() {
        _items.KeepRoomForOneMore();
        _waiting.Reserve(_items.Capacity());
    }
    // A newly made item, queued.
    bool EnqueueNew(T* item) {
        if (!Living(item)) return false;
        KeepRoomForOneMore();
        return Enqueue(item);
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
    bool Contains(const T* item) const { return Living(item) && _waiting.Contains(KeyOf(item)); }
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
    // Whether an item is there at all is asked of its life as a scene thing, not of what its
    // kind may call being alive (an enemy's IsAlive is about its health).
    static const engine::Lifetime& LifeOf(const T* item) { return static_cast<const engine::Lifetime&>(*item); }
    static bool Living(const T* item) { return item && LifeOf(item).IsAlive(); }
    static Key KeyOf(const T* item) { return LifeOf(item).LifeToken().get(); }

    struct Entry {
        engine::Ref<T> ref;
        Key key = nullptr;
    };

    RingQueue<Entry> _items;
    PointerSet _waiting; // the keys of the entries in the ring
};

} // namespace varnok
