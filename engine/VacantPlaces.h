#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// A list whose entries that go leave their places vacant, so the rest keep their order and
// going costs the same however long the list: this closes the vacant places up, in order,
// once they are a quarter of the list (or whenever asked). Each entry kept hears of its new
// place through kept(entry, to, from), so what is kept beside the entries follows them.
// False when the list was left as it stood.
template <class T, class IsVacant, class Kept>
bool CloseUpVacantPlaces(std::vector<T>& items, std::size_t& vacant, bool always, IsVacant isVacant, Kept kept) {
    if (vacant == 0 || (!always && vacant * 4 <= items.size())) return false;
    std::size_t to = 0;
    for (std::size_t from = 0; from < items.size(); ++from) {
        if (isVacant(items[from])) continue;
        if (to != from) items[to] = std::move(items[from]);
        kept(items[to], to, from);
        ++to;
    }
    items.resize(to);
    vacant = 0;
    return true;
}

} // namespace engine
