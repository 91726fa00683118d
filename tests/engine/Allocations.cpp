#include "Allocations.h"

#include <cstdlib>
#include <new>

namespace {
bool gCounting = false;
int gCount = 0;
} // namespace

namespace allocations {
void Start() {
    gCount = 0;
    gCounting = true;
}
int Stop() {
    gCounting = false;
    return gCount;
}
} // namespace allocations

// The replacements below pair malloc with free, whatever the compiler guesses.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (gCounting) ++gCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
