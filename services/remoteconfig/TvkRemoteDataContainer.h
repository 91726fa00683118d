#pragma once

#include "services/remoteconfig/TvkRemoteConfigAdapterBase.h"

#include <string>

namespace varnok {

// The local defaults of the remote values and the typed getter the game uses.
class TvkRemoteDataContainer {
public:
    static constexpr const char* _allEnemiesHealthMultiplier = "all_enemies_health_multiplier";

    TvkRemoteDataContainer();

    const TvkRemoteConfigAdapterBase::Defaults& DefaultRemoteValuesDictionary() const { return _defaults; }
    void SetAdapter(TvkRemoteConfigAdapterBase* adapter) { _adapter = adapter; }

    // The factor on every enemy's base health: the remote value once remote configuration has
    // started, else the local default 1. A value that is not a finite number above 0 would
    // break every enemy, so it is not applied and the default serves.
    float GetAllEnemiesHealthMultiplier() const;

private:
    float LocalFloat(const std::string& key) const;
    TvkRemoteConfigAdapterBase::Defaults _defaults;
    TvkRemoteConfigAdapterBase* _adapter = nullptr;
};

} // namespace varnok
