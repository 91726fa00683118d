#pragma once

#include "engine/Prefetch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The components that one frame phase calls: only those enabled on active objects, in the
// order of their keys (the order the world took them in), so a frame walks what it calls and
// nothing else. Leaving leaves a vacant place, which the same component takes again when it
// comes back (a pooled shot taken again): going and coming back cost a search of the keys, and
// the rest keep their places. One that comes back after its place was closed up waits in a
// short list of its own, in order, until the next walk folds it in. The vacant places close
// up once they are a quarter of the list.
template <class T>
class UpdateList {
public:
    // One that may join is made: the list keeps room for every living one, so that joining
    // (a pooled shot taken, an effect woken) allocates nothing; only the making may. Gone is
    // the other end, when one is freed.
    void KeepRoomForOneMore() {
        if (++_living <= _items.capacity()) return;
        const std::size_t room = std::max(_living, _items.capacity() * 2);
        for (auto* v : {&_items, &_mergedItems}) v->reserve(room);
        for (auto* v : {&_keys, &_mergedKeys}) v->reserve(room);
        _late.reserve(2 * kLateKept);
        _lateKeys.reserve(2 * kLateKept);
    }
    void Gone() { --_living; }

    void Join(T* item, uint64_t key) {
        if (_keys.empty() || key > _keys.back()) {
            // Full of vacant places: closing them up makes room without allocating.
            if (_items.size() == _items.capacity() && _vacant > 0) Settle(true);
            _items.push_back(item);
            _keys.push_back(key);
            return;
        }
        const std::size_t at = Find(_keys, key);
        if (at < _keys.size() && _items[at] == nullptr) {
            _items[at] = item;
            --_vacant;
            return;
        }
        if (at < _keys.size()) return; // already in
        const std::size_t late = Find(_lateKeys, key);
        if (late < _lateKeys.size()) return;
        const auto to = std::lower_bound(_lateKeys.begin(), _lateKeys.end(), key) - _lateKeys.begin();
        _late.insert(_late.begin() + to, item);
        _lateKeys.insert(_lateKeys.begin() + to, key);
        ++_lateChanges;
    }

    void Leave(const T* item, uint64_t key) {
        if (const std::size_t at = Find(_keys, key); at < _keys.size()) {
            if (_items[at] == item) {
                _items[at] = nullptr;
                ++_vacant;
            }
            return;
        }
        if (const std::size_t at = Find(_lateKeys, key); at < _lateKeys.size() && _late[at] == item) {
            _late.erase(_late.begin() + static_cast<std::ptrdiff_t>(at));
            _lateKeys.erase(_lateKeys.begin() + static_cast<std::ptrdiff_t>(at));
            ++_lateChanges;
        }
    }

    // Calls call(item) for every member whose key is below `below`, in the order of the keys,
    // as the list stands when the walk gets there: one that joins ahead of the walk is called
    // in its turn, one that leaves before its turn is not. ahead(item) is told of the members
    // a few places on, to ask for their memory.
    template <class Call, class Ahead>
    void Walk(uint64_t below, Call&& call, Ahead&& ahead) {
        if (_walking) return;
        _walking = true;
        struct Done {
            bool& walking;
            ~Done() { walking = false; }
        } done{_walking};
        std::size_t i = 0, j = 0;
        uint32_t seen = _lateChanges;
        uint64_t last = 0;
        bool any = false;
        for (;;) {
            while (i < _items.size() && _items[i] == nullptr) ++i;
            if (seen != _lateChanges) {
                // The late ones moved: take up after the last one called.
                j = any ? static_cast<std::size_t>(std::upper_bound(_lateKeys.begin(), _lateKeys.end(), last) - _lateKeys.begin()) : 0;
                seen = _lateChanges;
            }
            const bool fromItems = i < _items.size() && (j >= _late.size() || _keys[i] < _lateKeys[j]);
            if (!fromItems && j >= _late.size()) break;
            const uint64_t key = fromItems ? _keys[i] : _lateKeys[j];
            if (key >= below) break;
            T* item = fromItems ? _items[i++] : _late[j++];
            if (i + kAskAhead < _items.size()) Prefetch(_items[i + kAskAhead]);
            if (i + kAskAhead / 2 < _items.size() && _items[i + kAskAhead / 2]) ahead(_items[i + kAskAhead / 2]);
            last = key;
            any = true;
            call(item);
        }
    }

    // Folds the late ones in and closes up the vacant places, once there are enough of either
    // (or whenever asked); not while a walk is going on.
    void Settle(bool always = false) {
        if (_walking) return;
        if (!always && _late.size() <= kLateKept && _vacant * 4 <= _items.size()) return;
        if (_late.empty() && _vacant == 0) return;
        _mergedItems.clear();
        _mergedKeys.clear();
        _mergedItems.reserve(_items.size() - _vacant + _late.size());
        _mergedKeys.reserve(_items.size() - _vacant + _late.size());
        InOrder([this](T* item, uint64_t key) {
            _mergedItems.push_back(item);
            _mergedKeys.push_back(key);
        });
        _items.swap(_mergedItems);
        _keys.swap(_mergedKeys);
        _late.clear();
        _lateKeys.clear();
        ++_lateChanges;
        _vacant = 0;
    }

    void Clear() {
        for (auto* v : {&_items, &_late, &_mergedItems}) v->clear();
        for (auto* v : {&_keys, &_lateKeys, &_mergedKeys}) v->clear();
        _vacant = 0;
        _living = 0;
        ++_lateChanges;
    }

private:
    // How many may wait beside the list before a walk folds them in: few enough that joining
    // them in order stays cheap.
    static constexpr std::size_t kLateKept = 64;

    static std::size_t Find(const std::vector<uint64_t>& keys, uint64_t key) {
        const auto it = std::lower_bound(keys.begin(), keys.end(), key);
        return it != keys.end() && *it == key ? static_cast<std::size_t>(it - keys.begin()) : keys.size();
    }
    // f(item, key) for every member, in the order of the keys.
    template <class F> void InOrder(F&& f) const {
        std::size_t j = 0;
        for (std::size_t i = 0; i < _items.size(); ++i) {
            if (_items[i] == nullptr) continue;
            for (; j < _late.size() && _lateKeys[j] < _keys[i]; ++j) f(_late[j], _lateKeys[j]);
            f(_items[i], _keys[i]);
        }
        for (; j < _late.size(); ++j) f(_late[j], _lateKeys[j]);
    }

    std::vector<T*> _items; // null where one left
    std::vector<uint64_t> _keys;
    std::size_t _vacant = 0;
    std::vector<T*> _late;
    std::vector<uint64_t> _lateKeys;
    uint32_t _lateChanges = 0;
    bool _walking = false;
    std::size_t _living = 0; // that may join
    std::vector<T*> _mergedItems; // kept for the next fold, so folding allocates nothing once grown
    std::vector<uint64_t> _mergedKeys;
};

} // namespace engine
