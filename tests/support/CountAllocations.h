#pragma once

// The counting behind support/Allocations.h: include it in exactly one source file of a test
// program, which then counts every allocation it makes while a check asks for it.

#include "support/Allocations.h"

#include <cstdlib>
#include <new>

namespace allocations {
namespace detail {
inline bool counting = false;
inline int count = 0;
} // namespace detail
void Start() {
    detail::count = 0;
    detail::counting = true;
}
int Stop() {
    detail::counting = false;
    return detail::count;
}
} // namespace allocations

// The replacements below pair malloc with free, whatever the compiler guesses.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (allocations::detail::counting) ++allocations::detail::count;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
