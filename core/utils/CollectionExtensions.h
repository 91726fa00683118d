#pragma once

#include "engine/RandomSource.h"

#include <memory>
#include <utility>
#include <vector>

namespace varnok {

// Uniform picks from lists and a shuffle. The picks share one generator, seeded from the clock
// unless a test hands in its own.
class CollectionExtensions {
public:
    static engine::RandomSource& Random();
    static void SetRandomSource(std::shared_ptr<engine::RandomSource> source);

    // An index in [0, count); 0 for an empty list.
    template <class T> static int GetRandomIndex(const std::vector<T>& list) {
        return Random().Next(static_cast<int>(list.size()));
    }
    // An element, or the type's default (null for pointers) when the list is empty.
    template <class T> static T GetRandomElement(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[static_cast<std::size_t>(GetRandomIndex(list))];
    }
    // Shuffles in place and returns the same list; each call takes a new clock-seeded
    // generator unless one is given.
    template <class T> static std::vector<T>& Shuffle(std::vector<T>& list, engine::RandomSource* random = nullptr) {
        engine::RandomSource own = engine::RandomSource::FromTime();
        engine::RandomSource& r = random ? *random : own;
        for (std::size_t n = list.size(); n > 1; --n) {
            std::size_t k = static_cast<std::size_t>(r.Next(static_cast<int>(n)));
            std::swap(list[n - 1], list[k]);
        }
        return list;
    }
};

} // namespace varnok
