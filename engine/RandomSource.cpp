/*
 * Draws numbers by reducing 64-bit Mersenne Twister outputs to the asked range; each draw advances
 * _engine, so the order of calls decides what a seed yields.
 */
#include "engine/RandomSource.h"

#include <chrono>

namespace engine {

RandomSource RandomSource::FromTime() {
    return RandomSource(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

RandomSource& RandomSource::Shared() {
    static RandomSource shared = FromTime();
    return shared;
}

void RandomSource::SetSharedSeed(uint64_t seed) { Shared().Seed(seed); }

int RandomSource::Next(int maxExclusive) {
    // No draw is taken here, so an empty range leaves the sequence where it was.
    if (maxExclusive <= 0) return 0;
    return static_cast<int>(_engine() % static_cast<uint64_t>(maxExclusive));
}

int RandomSource::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return min + Next(maxExclusive - min);
}

float RandomSource::Value() {
    // 2^24 + 1 evenly spaced steps so that both 0 and 1 can come out.
    constexpr uint64_t steps = (1u << 24);
    // The remainder runs from 0 to 16777216, which a float holds exactly: 0 gives 0.0, 8388608
    // gives 0.5, 16777216 gives 1.0.
    return static_cast<float>(_engine() % (steps + 1)) / static_cast<float>(steps);
}

float RandomSource::Range(float min, float max) { return min + (max - min) * Value(); }

} // namespace engine
