#pragma once

#include "data/config/ConfigurationAsset.h"
#include "data/config/boosts/BoostSpecification.h"

#include <optional>
#include <utility>
#include <vector>

namespace varnok {

class BuildingConfiguration;

class BoostConfiguration : public ConfigurationAsset {
public:
    BoostConfiguration() : ConfigurationAsset("BoostConfiguration") {}

    std::vector<BoostSpecification> _boostSpecifications;

    std::pair<StatId, float> GetProvidedStatsBy(const BoostId& boostId) const;
    // For the first boost with the id: its affected tower, and whether that names a tower.
    bool IsTowerBoost(const BoostId& boostId, BuildingId& relatedTower, const BuildingConfiguration& buildings) const;
    // The same against the running game's building configuration.
    bool IsTowerBoost(const BoostId& boostId, BuildingId& relatedTower) const;

    const BoostSpecification* FindBoost(const BoostId& boostId) const;
};

} // namespace varnok
