#pragma once

// Counts the allocations a test program makes while a check asks for it; the program
// counts through support/CountAllocations.h, included in one of its files.
namespace allocations {

void Start();
// The allocations since Start; counting stops.
int Stop();

template <class F> int During(F&& f) {
    Start();
    f();
    return Stop();
}

} // namespace allocations
