/*
 * Finds the pictures for a resource, a tower fragment or a chest by linear search. The first match
 * wins, and a missing entry throws invalid_argument naming the key and the list.
 */
#include "data/config/ui/UiContentConfiguration.h"

#include <stdexcept>

namespace varnok {

const ResourceUIData& UiContentConfiguration::GetResourceUIData(const ResourceType& resourceType) const {
    for (const auto& data : ResourceRewardsUIData) {
        if (data.ResourceType == resourceType) return data;
    }
    throw std::invalid_argument("No entry for ResourceType [" + resourceType.ToString() + "] in [ResourceRewardsUIData]");
}

const TowerFragmentUIData& UiContentConfiguration::GetTowerFragmentUIData(const ItemId& fragmentId) const {
    for (const auto& data : TowerFragmentRewardsUIData) {
        if (data.TowerFragmentId == fragmentId) return data;
    }
    throw std::invalid_argument("No entry for TowerFragmentId [" + fragmentId.ToString() + "] in [TowerFragmentRewardsUIData]");
}

// ChestUIData means two things here: the struct in the return type, but the member vector inside
// the body, where the class's own names are found first.
const ChestUIData& UiContentConfiguration::GetChestUIData(ChestUiDataKey key) const {
    for (const auto& data : ChestUIData) {
        if (data.Key == key) return data;
    }
    throw std::invalid_argument("No entry for ChestUiDataKey [" + ToString(key) + "] in [ChestUIData]");
}

} // namespace varnok
