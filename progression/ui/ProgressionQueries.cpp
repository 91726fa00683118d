#include "progression/ui/ProgressionQueries.h"

#include "core/logger/TvkLogger.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Clock.h"

namespace varnok {

namespace {

const ShopItemSpecification* FindShopItem(const ItemId& itemId) {
    GameConfiguration* config = GameConfiguration::Instance();
    if (!config) return nullptr;
    const ShopItemSpecification* spec = nullptr;
    return config->ItemConfiguration().TryGetItemSpecification(itemId, spec) ? spec : nullptr;
}

ProgressionQueries::Grant StandInGrant(const ItemId& itemId) {
    ProgressionQueries::Grant grant{std::make_shared<std::vector<ItemAndCount>>(), std::make_shared<ResourceContainer>()};
    PlayerDataController* data = PlayerDataController::Instance();
    const ShopItemSpecification* spec = FindShopItem(itemId);
    if (!data || !spec) {
        TvkLogger::LogError("No shop item " + itemId.ToString() + " to grant for a rewarded advertisement");
        return grant;
    }
    *grant.items = spec->ItemContents;
    grant.resources->Add(spec->ResourceContents);
    data->Inventory().AddItem(spec->ItemContents, spec->ResourceContents);
    data->AddUsedRewardedAdStock(itemId);
    return grant;
}

int StandInRemainingAdStock(const ItemId& itemId) {
    PlayerDataController* data = PlayerDataController::Instance();
    const ShopItemSpecification* spec = FindShopItem(itemId);
    if (!data || !spec || !spec->CanBePurchasedWithRewardedAd()) return 0;
    return spec->RewardedAdInfo.DailyStock - data->GetUsedRewardedAdStock(itemId);
}

int StandInEnergyCountdown() {
    PlayerDataController* data = PlayerDataController::Instance();
    GameConfiguration* config = GameConfiguration::Instance();
    if (!data || !config) return 0;
    const int64_t interval = static_cast<int64_t>(config->EnergyConfiguration().EnergyRegenIntervalInMinutes) * 60;
    const int64_t elapsed = engine::Clock::UtcNowUnixSeconds() - data->GetLastEnergyRegenTimestamp();
    const int64_t left = interval - elapsed;
    return static_cast<int>(std::max<int64_t>(std::min<int64_t>(left, INT32_MAX), INT32_MIN));
}

} // namespace

ProgressionQueries::GrantFunction& ProgressionQueries::RewardedGrant() {
    static GrantFunction f = &StandInGrant;
    return f;
}
ProgressionQueries::CountFunction& ProgressionQueries::RemainingAdStock() {
    static CountFunction f = &StandInRemainingAdStock;
    return f;
}
ProgressionQueries::SecondsFunction& ProgressionQueries::EnergyCountdown() {
    static SecondsFunction f = &StandInEnergyCountdown;
    return f;
}

void ProgressionQueries::Reset() {
    RewardedGrant() = &StandInGrant;
    RemainingAdStock() = &StandInRemainingAdStock;
    EnergyCountdown() = &StandInEnergyCountdown;
}

ProgressionQueries::Grant ProgressionQueries::OnRewardedAdWatchedFor(const ItemId& itemId) { return RewardedGrant()(itemId); }
int ProgressionQueries::GetRemainingAdStockOf(const ItemId& itemId) { return RemainingAdStock()(itemId); }
int ProgressionQueries::GetRemainingTimeToNextEnergyRegenTime() { return EnergyCountdown()(); }

} // namespace varnok
