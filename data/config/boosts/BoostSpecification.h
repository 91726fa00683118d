#pragma once

#include "data/ids/BoostId.h"
#include "data/ids/BuildingId.h"
#include "data/ids/StatId.h"

namespace varnok {

// What a boost card gives for the rest of the battle: a percentage on one stat, for every
// tower or for one kind. A boost without a stat (the base repair) is carried out by the battle.
struct BoostSpecification {
    varnok::BoostId BoostId;
    StatId ProvidedStat;
    float StatValue = 0.0f;
    BuildingId AffectedTowerId;
};

} // namespace varnok
