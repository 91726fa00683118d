#pragma once

#include "data/config/items/ItemTier.h"
#include "data/ids/CardId.h"

#include <functional>
#include <vector>

namespace varnok {

// What the card row asks of the running battle: the deck's tier of a tower card and the card
// manager's refreshes. The battle panels hand the row the battle's own answers; a missing
// answer reads as "no" (no tier, no refresh).
struct CardRowSources {
    std::function<ItemTier(const CardId&)> TierOfCard;
    std::function<bool()> CanRefreshCardsWithCurrency;
    std::function<bool()> CanRefreshCardsWithRewardedAd;
    // Pays the refresh cost and returns the new offer.
    std::function<std::vector<CardId>()> RefreshCardsWithCurrency;
    // The new offer after a watched advertisement.
    std::function<std::vector<CardId>()> RefreshCards;
};

} // namespace varnok
