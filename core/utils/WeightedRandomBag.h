#pragma once

#include "core/utils/WeightedDraw.h"
#include "engine/RandomSource.h"

#include <fmt/format.h>

#include <cmath>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace varnok {

// Authored entries with weights (0 to 100); a draw picks one with replacement, with a chance
// proportional to its weight. An entry of weight 0 comes out only when the draw lands exactly
// on it, so a bag of zero weights always gives its first entry.
template <class T>
class WeightedRandomBag {
public:
    struct WeightedRandomEntry {
        T Entry{};
        float Weight = 0.0f;
        // The share of the total weight as "{0}%", for the author; the game never reads it.
        std::string Chance;
    };

    WeightedRandomBag() = default;
    explicit WeightedRandomBag(std::vector<WeightedRandomEntry> entries) : _entries(std::move(entries)) {}

    bool HasEntry() const { return !_entries.empty(); }
    const std::vector<WeightedRandomEntry>& Entries() const { return _entries; }

    T GetOne(engine::RandomSource& random = engine::RandomSource::Shared()) const {
        return _entries[WeightedDrawIndex(_entries, _entries.size(), [](const WeightedRandomEntry& e) { return e.Weight; },
                                          random)]
            .Entry;
    }
    // Fills out[0 .. count-1] with independent draws; out must hold at least count elements.
    void GetMany(int count, std::span<T> out, engine::RandomSource& random = engine::RandomSource::Shared()) const {
        FillWithDraws(count, out, [&] { return GetOne(random); });
    }
    std::vector<T> GetAllEntries() const {
        std::vector<T> out;
        out.reserve(_entries.size());
        for (const auto& e : _entries) out.push_back(e.Entry);
        return out;
    }
    // What the editor's inspector does after a change: every entry's share as text.
    void RefreshChances() {
        float total = 0.0f;
        for (const auto& e : _entries) total += e.Weight;
        for (auto& e : _entries) {
            float share = e.Weight / total * 100.0f;
            e.Chance = std::isnan(share) ? std::string("NaN%") : fmt::format("{}%", share);
        }
    }
    // Kept for parity with the run-time bag; this one has nothing to give back.
    void Dispose() {}

private:
    std::vector<WeightedRandomEntry> _entries;
};

} // namespace varnok
