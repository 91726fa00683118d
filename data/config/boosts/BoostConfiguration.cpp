/*
 * Finds boosts by scanning _boostSpecifications through FindBoost, which the other lookups share.
 * An unknown id makes GetProvidedStatsBy throw, while IsTowerBoost simply answers false.
 */
#include "data/config/boosts/BoostConfiguration.h"

#include "data/config/GameConfiguration.h"
#include "data/config/buildings/BuildingConfiguration.h"

#include <stdexcept>

namespace varnok {

// The result points into the vector, so adding or removing boosts can invalidate it.
const BoostSpecification* BoostConfiguration::FindBoost(const BoostId& boostId) const {
    for (const auto& boost : _boostSpecifications) {
        if (boost.BoostId == boostId) return &boost;
    }
    return nullptr;
}

std::pair<StatId, float> BoostConfiguration::GetProvidedStatsBy(const BoostId& boostId) const {
    const BoostSpecification* boost = FindBoost(boostId);
    if (!boost) throw std::invalid_argument("No entry for BoostId [" + boostId.ToString() + "] in [_boostSpecifications]");
    return {boost->ProvidedStat, boost->StatValue};
}

bool BoostConfiguration::IsTowerBoost(const BoostId& boostId, BuildingId& relatedTower, const BuildingConfiguration& buildings) const {
    const BoostSpecification* boost = FindBoost(boostId);
    if (!boost) {
        // Resetting the output keeps a reused variable from still naming the tower of an earlier
        // call.
        relatedTower = BuildingId();
        return false;
    }
    // The output is set even when the id turns out not to be a tower, so callers must go by the
    // returned bool.
    relatedTower = boost->AffectedTowerId;
    return buildings.IsTower(boost->AffectedTowerId);
}

bool BoostConfiguration::IsTowerBoost(const BoostId& boostId, BuildingId& relatedTower) const {
    return IsTowerBoost(boostId, relatedTower, GameConfiguration::Current().BuildingConfiguration());
}

} // namespace varnok
