#pragma once

namespace platform {

// How long the stand-ins of the outside services take to start. By default they answer as
// soon as they can, so a launch reaches its first screen right after the loading panel's own
// second; with phone-like timing (tests and demonstrations of the loading bar) they wait the
// start-up delays of their data files, as the real services on a phone would.
class StandInTiming {
public:
    static bool PhoneLike() { return _phoneLike; }
    static void SetPhoneLike(bool on) { _phoneLike = on; }
    // A start-up delay from a data file, as this run uses it.
    static float StartDelay(float phoneLikeSeconds) { return _phoneLike ? phoneLikeSeconds : 0.0f; }

private:
    static inline bool _phoneLike = false;
};

} // namespace platform
