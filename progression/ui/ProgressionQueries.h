#pragma once

#include "data/ids/ItemId.h"
#include "data/inventory/ItemAndCount.h"
#include "data/resource/ResourceContainer.h"

#include <functional>
#include <memory>
#include <vector>

namespace varnok {

// The answers of the shop and the energy regeneration that the rewarded purchase buttons and
// the energy counter need: by default the shop manager's and the energy manager's own; a test
// may set its own function in their place.
class ProgressionQueries {
public:
    struct Grant {
        std::shared_ptr<std::vector<ItemAndCount>> items;
        std::shared_ptr<ResourceContainer> resources;
    };
    using GrantFunction = std::function<Grant(const ItemId&)>;
    using CountFunction = std::function<int(const ItemId&)>;
    using SecondsFunction = std::function<int()>;

    // Grants a shop item for a watched advertisement and counts the day's claim.
    static Grant OnRewardedAdWatchedFor(const ItemId& itemId);
    // The day's rewarded claims left for the item: its daily stock less the claims used.
    static int GetRemainingAdStockOf(const ItemId& itemId);
    // Whole seconds to the next energy point; 0 or less when one is due.
    static int GetRemainingTimeToNextEnergyRegenTime();

    static void SetRewardedGrant(GrantFunction f) { RewardedGrant() = std::move(f); }
    static void SetRemainingAdStock(CountFunction f) { RemainingAdStock() = std::move(f); }
    static void SetEnergyCountdown(SecondsFunction f) { EnergyCountdown() = std::move(f); }
    // Back to the shop and energy managers (tests).
    static void Reset();

private:
    static GrantFunction& RewardedGrant();
    static CountFunction& RemainingAdStock();
    static SecondsFunction& EnergyCountdown();
};

} // namespace varnok
