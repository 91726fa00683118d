#pragma once

#include "core/gamesystem/GameSystemBase.h"
#include "data/resource/ResourceContainer.h"

#include <memory>

namespace varnok {

// Pays the player currencies for the time since the last claim at the configured rates per
// hour. Time runs from the last claim to now; a clock set back before the claim counts as no
// time, and a very long absence pays the most an amount can hold.
class IdleRewardManager : public GameSystemBase<IdleRewardManager> {
public:
    // At least the configured minimum of minutes since the last claim.
    bool IsIdleRewardClaimable() const;
    // A new container: each rate times the elapsed hours, rounded down.
    std::shared_ptr<ResourceContainer> GetAccumulatedIdleReward() const;
    // Adds the accumulated reward and stamps the claim now (saved). It does not test
    // claimability: the popup offers the claim only when it is.
    void ClaimIdleReward();

protected:
    void OnInitialize() override {}
    void OnShutdown() override {}

private:
    // Negative when the clock is behind the last claim.
    static double ElapsedSeconds();
};

} // namespace varnok
