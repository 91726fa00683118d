#include "core/gamesystem/OneSecondTicker.h"

#include "engine/Debug.h"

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
    if (!(realSeconds > 0.0)) return;
    _accumulated += realSeconds;
    if (_accumulated < Period) return;
    _accumulated = std::fmod(_accumulated, Period);
    Tick();
}

void OneSecondTicker::Tick() const { _tick.Raise(); }

} // namespace varnok
