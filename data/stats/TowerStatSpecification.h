#pragma once

#include "data/config/ConfigurationAsset.h"
#include "data/ids/BuildingId.h"
#include "data/stats/AdditionalStatModifier.h"
#include "data/stats/Stat.h"
#include "data/stats/TierStatBonus.h"

#include <vector>

namespace varnok {

// The stats of one tower kind: its base values, what each level adds, what each tier adds,
// and which sub-stats join its main stats.
class TowerStatSpecification : public ConfigurationAsset {
public:
    BuildingId TowerId;
    std::vector<Stat> BaseStats;
    std::vector<Stat> BonusStatPerLevel;
    std::vector<TierStatBonus> TierStatBonuses;
    std::vector<AdditionalStatModifier> AdditionalStatModifiers;
};

} // namespace varnok
