#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Room kept in lists that grow to a peak and empty again, so that a peak met once is met
// again without allocating.

// Room for n with a half to spare, so that a list that grows to a peak does not grow again
// for each few more.
template <class T> void RoomFor(std::vector<T>& list, std::size_t n) {
    if (list.capacity() < n) list.reserve(n + n / 2);
}

// Room for half as much again as the list holds now, for a list filled by pushing: a peak
// that creeps up from step to step allocates once in a while, not at every new height.
template <class T> void RoomToGrow(std::vector<T>& list) { RoomFor(list, list.size() + list.size() / 2); }

// As much room as the other list has: for a list that holds at most what the other does.
template <class T, class U> void RoomAsIn(std::vector<T>& list, const std::vector<U>& other) {
    if (list.capacity() < other.capacity()) list.reserve(other.capacity());
}

} // namespace engine
