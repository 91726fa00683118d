#pragma once

#include <cstdint>
#include <random>

namespace engine {

// A pseudo-random generator. Code that draws takes one (or uses the shared one), so tests can
// seed it and get the same draws every run.
class RandomSource {
public:
    explicit RandomSource(uint64_t seed) : _engine(seed) {}
    // Seeded from the clock, for the game's own draws.
    static RandomSource FromTime();

    // The engine's shared generator; SetSharedSeed makes it repeatable.
    static RandomSource& Shared();
    static void SetSharedSeed(uint64_t seed);

    void Seed(uint64_t seed) { _engine.seed(seed); }
    uint32_t NextUInt() { return static_cast<uint32_t>(_engine()); }
    // An integer in [0, maxExclusive); 0 when maxExclusive is 0 or less.
    int Next(int maxExclusive);
    // An integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // A float in [min, max], both ends included.
    float Range(float min, float max);
    // A float in [0, 1], both ends included.
    float Value();

private:
    std::mt19937_64 _engine;
};

} // namespace engine
