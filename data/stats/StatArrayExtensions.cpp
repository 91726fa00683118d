/*
 * Scans a stat list in order and hands back a copy, so the caller holds no reference into the
 * list.
 */
#include "data/stats/StatArrayExtensions.h"

namespace varnok {

Stat StatArrayExtensions::GetStatOrDefault(const std::vector<Stat>& stats, const StatId& statId) {
    for (const Stat& stat : stats) {
        if (stat.StatId == statId) return stat;
    }
    return Stat();
}

} // namespace varnok
