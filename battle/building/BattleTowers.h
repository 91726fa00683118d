#pragma once

#include "data/stats/RuntimeTowerData.h"

#include <vector>

namespace varnok {

// The towers a battle allows, in deck order: every deck slot's tower in a campaign level, and
// in a daily challenge only the chosen daily towers that are still in the deck (the deck may
// have changed since they were chosen). The base gun is not among them.
std::vector<RuntimeTowerData> TowersOfBattle();
std::vector<BuildingId> TowerKindsOfBattle();

} // namespace varnok
