#pragma once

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

} // namespace engine
