/*
 * Works out the reward from the time since the last claim at the configured hourly rates, so
 * nothing has to run in between. Claiming adds it to the player's currencies and restarts the
 * clock. ClaimIdleReward does not ask IsIdleRewardClaimable; that check is up to the caller.
 */
#include "progression/idle/IdleRewardManager.h"

#include "core/gamesystem/GameSystemTemplate.h"
#include "core/utils/TimeHelper.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Clock.h"

#include <algorithm>

namespace varnok {

namespace {

const GameSystemTemplate<IdleRewardManager> registration("IdleRewardManager");

const IdleRewardConfiguration& Idle() { return GameConfiguration::Current().IdleRewardConfiguration(); }

} // namespace

double IdleRewardManager::ElapsedSeconds() { return TimeHelper::SecondsSince(PlayerDataController::Current().GetLastIdleRewardClaimTimestamp()); }

bool IdleRewardManager::IsIdleRewardClaimable() const {
    const double elapsed = ElapsedSeconds();
    return elapsed >= 0.0 && elapsed / 60.0 >= static_cast<double>(Idle().MinimumElapsedMinutesRequiredToShowPopup);
}

// The factor is hours: 90 minutes give 1.5, so a rate of 5 pays floor(7.5) = 7. A claim time in
// the future counts as no time passed.
std::shared_ptr<ResourceContainer> IdleRewardManager::GetAccumulatedIdleReward() const {
    auto reward = std::make_shared<ResourceContainer>(Idle().CurrencyRewardsPerHour.Clone());
    // The amounts saturate at their largest value rather than wrap round.
    reward->MultiplyAndRoundFloor(std::max(ElapsedSeconds(), 0.0) / 3600.0);
    return reward;
}

void IdleRewardManager::ClaimIdleReward() {
    PlayerDataController& playerData = PlayerDataController::Current();
    // Computed before the timestamp moves; afterwards hardly any time would have elapsed and the
    // reward would be lost.
    const std::shared_ptr<ResourceContainer> reward = GetAccumulatedIdleReward();
    PlayerDataController::ChangeBatch batch(playerData);
    playerData.Inventory().Currencies().Add(*reward);
    playerData.SetLastIdleRewardClaimTimestamp(engine::Clock::UtcNowUnixSeconds());
    batch.Commit();
}

} // namespace varnok
