#pragma once

// Counts the allocations this test program makes while a check asks for it.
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
