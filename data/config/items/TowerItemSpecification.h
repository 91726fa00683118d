#pragma once

#include "data/config/items/ItemSpecification.h"
#include "data/config/items/ItemTier.h"
#include "data/ids/BuildingId.h"

namespace varnok {

// A tower card: one tower kind at one tier.
class TowerItemSpecification : public ItemSpecification {
public:
    BuildingId RelatedTower;
    ItemTier Tier = ItemTier::None;
    // Drop tables only hand the card out once the player has reached this chapter.
    int UnlockAtChapterNumber = 0;

    // The tier's name ("Normal", "Good", ...).
    std::string InfoText() const override { return ToString(Tier); }
};

} // namespace varnok
