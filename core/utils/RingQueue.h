#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace varnok {

// A first-in first-out queue on one ring of slots: taking and giving back allocate nothing
// once it has held its largest number of items (where a deque takes and frees blocks as it
// cycles). The pools of the battle's objects and of the UI wait in these.
template <class T>
class RingQueue {
public:
    void Reserve(std::size_t capacity) {
        if (capacity > _items.size()) Grow(capacity);
    }
    void Clear() {
        for (auto& item : _items) item = T{};
        _head = 0;
        _count = 0;
        _made = 0;
    }
    // The owning pool has made one more item: room is kept for every item it has made, so
    // that giving them all back later allocates nothing; only the making allocates.
    void KeepRoomForOneMore() {
        ++_made;
        if (_made > _items.size()) Grow(std::max(_made, _items.size() * 2 + 4));
    }
    // A newly made item, queued.
    void EnqueueNew(T item) {
        KeepRoomForOneMore();
        Enqueue(std::move(item));
    }
    std::size_t Capacity() const { return _items.size(); }
    std::size_t Count() const { return _count; }
    bool Empty() const { return _count == 0; }
    void Enqueue(T item) {
        if (_count == _items.size()) Grow(_items.size() * 2 + 4);
        _items[(_head + _count) % _items.size()] = std::move(item);
        ++_count;
    }
    bool TryDequeue(T& out) {
        if (_count == 0) return false;
        out = std::exchange(_items[_head], T{});
        _head = (_head + 1) % _items.size();
        --_count;
        return true;
    }
    template <class F> void ForEach(F&& f) const {
        for (std::size_t i = 0; i < _count; ++i) f(_items[(_head + i) % _items.size()]);
    }

private:
    void Grow(std::size_t capacity) {
        std::vector<T> grown(capacity);
        for (std::size_t i = 0; i < _count; ++i) grown[i] = std::move(_items[(_head + i) % _items.size()]);
        _items = std::move(grown);
        _head = 0;
    }

    std::vector<T> _items;
    std::size_t _head = 0;
    std::size_t _count = 0;
    std::size_t _made = 0;
};

} // namespace varnok
