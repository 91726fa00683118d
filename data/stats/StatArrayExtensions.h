#pragma once

#include "data/stats/Stat.h"

#include <vector>

namespace varnok {

class StatArrayExtensions {
public:
    // The first stat with the id, else the default stat (no id, bonus, 0).
    static Stat GetStatOrDefault(const std::vector<Stat>& stats, const StatId& statId);
};

} // namespace varnok
