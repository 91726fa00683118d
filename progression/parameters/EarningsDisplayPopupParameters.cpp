/*
 * Carries the earnings to the popup and turns a null container or list into an empty one, so
 * readers need no null test.
 */
#include "progression/parameters/EarningsDisplayPopupParameters.h"

namespace varnok {

EarningsDisplayPopupParameters::EarningsDisplayPopupParameters(std::shared_ptr<const ResourceContainer> earnedResources,
                                                               std::shared_ptr<const std::vector<ItemAndCount>> earnedItems)
    : _earnedResources(std::move(earnedResources)), _earnedItems(std::move(earnedItems)) {}

const ResourceContainer& EarningsDisplayPopupParameters::EarnedResources() const {
    return _earnedResources ? *_earnedResources : ResourceContainer::Empty();
}

const std::vector<ItemAndCount>& EarningsDisplayPopupParameters::EarnedItems() const {
    // Static because a reference to it is returned; a local list would be gone by then.
    static const std::vector<ItemAndCount> none;
    return _earnedItems ? *_earnedItems : none;
}

} // namespace varnok
