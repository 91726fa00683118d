#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// The enabled components of one kind on active objects, in the order they were enabled;
// the drawing code walks these instead of the whole world.
template <class T>
class ActiveList {
public:
    static const std::vector<T*>& Items() { return List(); }
    static void Add(T* item) {
        auto& l = List();
        if (std::find(l.begin(), l.end(), item) == l.end()) l.push_back(item);
    }
    static void Remove(T* item) {
        auto& l = List();
        l.erase(std::remove(l.begin(), l.end(), item), l.end());
    }

private:
    static std::vector<T*>& List() {
        static std::vector<T*> list;
        return list;
    }
};

} // namespace engine
