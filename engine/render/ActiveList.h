#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace engine {

// Lets an ActiveList keep its place in the list, so that leaving it costs the same however
// long the list is. Such a list does not keep the order of enabling.
class ActiveListSlot {
    template <class> friend class ActiveList;
    int _activeListIndex = -1;
};

// The enabled components of one kind on active objects; the drawing code walks these instead
// of the whole world. Kinds with an ActiveListSlot (the many: renderers, particles, models)
// join and leave in constant time; the others (cameras, lights, skies) stay in the order they
// were enabled, which decides which one leads.
template <class T>
class ActiveList {
public:
    static const std::vector<T*>& Items() { return List(); }
    static void Add(T* item) {
        auto& l = List();
        if constexpr (std::is_base_of_v<ActiveListSlot, T>) {
            ActiveListSlot& slot = *item;
            if (slot._activeListIndex >= 0) return;
            slot._activeListIndex = static_cast<int>(l.size());
            l.push_back(item);
        } else if (std::find(l.begin(), l.end(), item) == l.end()) {
            l.push_back(item);
        }
    }
    static void Remove(T* item) {
        auto& l = List();
        if constexpr (std::is_base_of_v<ActiveListSlot, T>) {
            ActiveListSlot& slot = *item;
            const int i = slot._activeListIndex;
            if (i < 0) return;
            T* last = l.back();
            l[static_cast<size_t>(i)] = last;
            static_cast<ActiveListSlot&>(*last)._activeListIndex = i;
            l.pop_back();
            slot._activeListIndex = -1;
        } else {
            l.erase(std::remove(l.begin(), l.end(), item), l.end());
        }
    }

    // A component of the kind is made: the list keeps room for every living one, so that
    // enabling them later (a beam shown at a shot, a pooled effect taken) allocates nothing;
    // only the making may.
    static void KeepRoomForOneMore() {
        auto& l = List();
        if (++Living() > l.capacity()) l.reserve(std::max(Living(), l.capacity() * 2));
    }
    // The other end of KeepRoomForOneMore, from the component's destructor: it leaves the list
    // and no longer counts among the living.
    static void Gone(T* item) {
        Remove(item);
        --Living();
    }

private:
    // Kept past the end of the program's statics: the world, a static itself, may destroy its
    // components after them.
    static std::vector<T*>& List() {
        static auto* list = new std::vector<T*>();
        return *list;
    }
    static std::size_t& Living() {
        static std::size_t living = 0;
        return living;
    }
};

} // namespace engine
