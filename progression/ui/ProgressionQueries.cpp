/*
 * Routes the shop and energy questions of the UI through three replaceable function slots. Each
 * slot is a function-local static that starts with the default defined here, and the public
 * queries simply call whatever their slot holds. The defaults answer even when a manager is
 * absent.
 */
#include "progression/ui/ProgressionQueries.h"

#include "core/logger/TvkLogger.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "progression/energy/EnergyManager.h"
#include "progression/shop/ShopManager.h"

namespace varnok {

namespace {

ProgressionQueries::Grant GrantFromTheShop(const ItemId& itemId) {
    ProgressionQueries::Grant grant;
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->OnRewardedAdWatchedFor(itemId, grant.items, grant.resources);
    } else {
        // The player has already watched the advertisement, so a missing shop is logged. The
        // returned grant then has both pointers null.
        TvkLogger::LogError("There is no shop to grant " + itemId.ToString() + " for a rewarded advertisement");
    }
    return grant;
}

int ShopRemainingAdStock(const ItemId& itemId) {
    const ShopManager* shop = ShopManager::Instance();
    // Without a shop there is no stock, so 0 keeps the offer closed.
    return shop ? shop->GetRemainingAdStockOf(itemId) : 0;
}

int EnergyManagerCountdown() {
    PlayerDataController* data = PlayerDataController::Instance();
    GameConfiguration* config = GameConfiguration::Instance();
    // The energy rule is only asked once both the save and the configuration are loaded; until
    // then the result is 0.
    if (!data || !data->HasPlayerData() || !config || !config->IsLoaded()) return 0;
    return EnergyManager::GetRemainingTimeToNextEnergyRegenTime();
}

} // namespace

ProgressionQueries::GrantFunction& ProgressionQueries::RewardedGrant() {
    static GrantFunction f = &GrantFromTheShop;
    return f;
}
ProgressionQueries::CountFunction& ProgressionQueries::RemainingAdStock() {
    static CountFunction f = &ShopRemainingAdStock;
    return f;
}
ProgressionQueries::SecondsFunction& ProgressionQueries::EnergyCountdown() {
    static SecondsFunction f = &EnergyManagerCountdown;
    return f;
}

// Assigns all three slots, so no replacement survives into the next test.
void ProgressionQueries::Reset() {
    RewardedGrant() = &GrantFromTheShop;
    RemainingAdStock() = &ShopRemainingAdStock;
    EnergyCountdown() = &EnergyManagerCountdown;
}

ProgressionQueries::Grant ProgressionQueries::OnRewardedAdWatchedFor(const ItemId& itemId) { return RewardedGrant()(itemId); }
int ProgressionQueries::GetRemainingAdStockOf(const ItemId& itemId) { return RemainingAdStock()(itemId); }
int ProgressionQueries::GetRemainingTimeToNextEnergyRegenTime() { return EnergyCountdown()(); }

} // namespace varnok
