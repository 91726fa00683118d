/*
 * Chooses between the adapter's value and a built-in default, so callers get a number before an
 * adapter is set and when the remote one is unusable.
 */
#include "services/remoteconfig/TvkRemoteDataContainer.h"

#include "core/logger/TvkLogger.h"

#include <cmath>
#include <fmt/format.h>

namespace varnok {

// Written as int64_t because LocalFloat looks for int64_t or double.
TvkRemoteDataContainer::TvkRemoteDataContainer() { _defaults[_allEnemiesHealthMultiplier] = int64_t{1}; }

// An unknown key or a value of another type reads as 0.
float TvkRemoteDataContainer::LocalFloat(const std::string& key) const {
    auto it = _defaults.find(key);
    if (it == _defaults.end()) return 0.0f;
    if (auto* i = std::get_if<int64_t>(&it->second)) return static_cast<float>(*i);
    if (auto* d = std::get_if<double>(&it->second)) return static_cast<float>(*d);
    return 0.0f;
}

float TvkRemoteDataContainer::GetAllEnemiesHealthMultiplier() const {
    const float local = LocalFloat(_allEnemiesHealthMultiplier);
    if (!_adapter) return local;
    const float remote = _adapter->GetRemoteFloatValue(_allEnemiesHealthMultiplier);
    // Infinity would pass the second test, so isfinite is needed; 1.5 is returned, while 0 or -2
    // gives the local 1.
    if (std::isfinite(remote) && remote > 0.0f) return remote;
    TvkLogger::LogWarning(fmt::format("Remote value {0} = {1} is not a number above 0; the local value {2} is used.",
                                      _allEnemiesHealthMultiplier, remote, local));
    return local;
}

} // namespace varnok
