#pragma once

#include <cstddef>

namespace engine {

// Asks for the cache line at p ahead of its use, for loops that walk things scattered over the
// heap (components, objects, colliders): asked a few steps ahead, the line arrives while the
// loop works on the ones before. Never faults, whatever p is.
inline void Prefetch(const void* p) {
#if defined(__GNUC__)
    __builtin_prefetch(p, 0);
#else
    (void)p;
#endif
}

// The same for a line that will be written.
inline void PrefetchForWrite(const void* p) {
#if defined(__GNUC__)
    __builtin_prefetch(p, 1);
#else
    (void)p;
#endif
}

// How far ahead a loop over scattered things asks for them: far enough that a line arrives
// while the loop works through the ones before, near enough that it is still in the cache.
inline constexpr std::size_t kAskAhead = 8;

// In the loop's step i over list: asks for first(the entry kAskAhead places on), and calls
// then(the entry half as far on), for what can only be found once the first line is there
// (an object behind a component, a pose behind a collider).
template <class List, class First, class Then>
inline void AskAhead(const List& list, std::size_t i, First&& first, Then&& then) {
    const std::size_t n = list.size();
    if (i + kAskAhead < n) Prefetch(first(list[i + kAskAhead]));
    if (i + kAskAhead / 2 < n) then(list[i + kAskAhead / 2]);
}

} // namespace engine
