#pragma once

#include "data/ids/StatId.h"

#include <vector>

namespace varnok {

// The sub-stats of one tower whose values are gathered into a main stat, such as the machine
// gun's own damage into the tower damage.
struct AdditionalStatModifier {
    StatId MainStatId;
    std::vector<StatId> ModifiersExceptMainStat;

    bool HasAdditionalModifiers() const { return !ModifiersExceptMainStat.empty(); }
};

} // namespace varnok
