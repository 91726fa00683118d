#pragma once

#include "engine/RandomSource.h"

#include <cstddef>
#include <span>
#include <stdexcept>

namespace varnok {

// The weighted draw both bags share: r uniform in [0, total], then the first entry at which the
// running r falls to 0 or below. Rounding can leave r a hair above 0 after the last entry; the
// last entry is then the one drawn, so only an empty bag fails.
template <class Entries, class WeightOf>
float WeightedTotal(const Entries& entries, std::size_t count, WeightOf weightOf) {
    float total = 0.0f;
    for (std::size_t i = 0; i < count; ++i) total += weightOf(entries[i]);
    return total;
}

// The entry that a given r (0 to the total) lands on.
template <class Entries, class WeightOf>
std::size_t WeightedDrawIndexAt(const Entries& entries, std::size_t count, WeightOf weightOf, float r) {
    if (count == 0) throw std::invalid_argument("Weighted random bag has no entry.");
    for (std::size_t i = 0; i < count; ++i) {
        r -= weightOf(entries[i]);
        if (r <= 0.0f) return i;
    }
    return count - 1;
}

template <class Entries, class WeightOf>
std::size_t WeightedDrawIndex(const Entries& entries, std::size_t count, WeightOf weightOf, engine::RandomSource& random) {
    if (count == 0) throw std::invalid_argument("Weighted random bag has no entry.");
    return WeightedDrawIndexAt(entries, count, weightOf, random.Range(0.0f, WeightedTotal(entries, count, weightOf)));
}

// Fills out[0 .. count-1] with independent draws; out must hold at least count elements.
template <class T, class Draw>
void FillWithDraws(int count, std::span<T> out, Draw draw) {
    if (count < 0 || out.size() < static_cast<std::size_t>(count)) {
        throw std::out_of_range("The array holds fewer elements than the draws asked for.");
    }
    for (int i = 0; i < count; ++i) out[static_cast<std::size_t>(i)] = draw();
}

} // namespace varnok
