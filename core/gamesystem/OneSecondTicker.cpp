/*
 * Adds up real frame time and raises one event once a second has gathered, carrying the remainder
 * over.
 */
#include "core/gamesystem/OneSecondTicker.h"

#include "engine/Debug.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

namespace varnok {

engine::Connection OneSecondTicker::Subscribe(std::function<void()> check) {
    auto shared = std::make_shared<std::function<void()>>(std::move(check));
    return _tick.Subscribe([shared] {
        try {
            if (*shared) (*shared)();
        } catch (const std::exception& e) {
            engine::Debug::LogException(e);
        }
    });
}

void OneSecondTicker::Advance(double realSeconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(realSeconds > 0.0)) return;
    _accumulated += realSeconds;
    // Frame times come in single precision: fifty frames of 0.02 s make a second.
    constexpr double Tolerance = 1e-4;
    if (_accumulated + Tolerance < Period) return;
    // A total of 2.3 gives one tick and keeps 0.3. A total of 0.99995 ticks early and would leave
    // -0.00005, which max raises to 0.
    _accumulated = std::max(std::fmod(_accumulated + Tolerance, Period) - Tolerance, 0.0);
    Tick();
}

void OneSecondTicker::Tick() const { _tick.Raise(); }

} // namespace varnok
