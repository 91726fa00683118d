#pragma once

#include "core/utils/WeightedDraw.h"
#include "engine/RandomSource.h"

#include <span>
#include <stdexcept>
#include <vector>

namespace varnok {

// The same draw over entries added in code, into room fixed when it is made.
template <class T>
class WeightedRandomBagRuntime {
public:
    struct WeightedRandomEntry {
        T Entry{};
        float Weight = 0.0f;
    };

    explicit WeightedRandomBagRuntime(int capacity) : _entries(static_cast<std::size_t>(capacity > 0 ? capacity : 0)) {}

    int Count() const { return _idx + 1; }
    bool HasEntry() const { return Count() > 0; }
    // No test beyond the room itself: adding past it is std::out_of_range.
    void AddEntryUnsafe(T entry, float weight) {
        if (static_cast<std::size_t>(_idx + 1) >= _entries.size()) {
            throw std::out_of_range("Index was outside the bounds of the array.");
        }
        ++_idx;
        _entries[static_cast<std::size_t>(_idx)] = {std::move(entry), weight};
    }
    T GetOne(engine::RandomSource& random = engine::RandomSource::Shared()) const {
        return _entries[WeightedDrawIndex(_entries, static_cast<std::size_t>(Count()),
                                          [](const WeightedRandomEntry& e) { return e.Weight; }, random)]
            .Entry;
    }
    void GetMany(int count, std::span<T> out, engine::RandomSource& random = engine::RandomSource::Shared()) const {
        FillWithDraws(count, out, [&] { return GetOne(random); });
    }
    std::vector<T> GetAllEntries() const {
        std::vector<T> out;
        for (int i = 0; i < Count(); ++i) out.push_back(_entries[static_cast<std::size_t>(i)].Entry);
        return out;
    }
    // Gives the room back; the bag is empty and takes nothing more after this.
    void Dispose() {
        _entries.clear();
        _entries.shrink_to_fit();
        _idx = -1;
    }

private:
    std::vector<WeightedRandomEntry> _entries;
    int _idx = -1;
};

} // namespace varnok
