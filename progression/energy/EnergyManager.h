#pragma once

#include "core/gamesystem/GameSystemBase.h"
#include "engine/Event.h"

namespace varnok {

// Energy, the third currency: a campaign level costs some, and one point comes back per
// configured interval up to the maximum. The regeneration runs when the system starts (the
// points earned while the game was closed) and then once a second; the other operations work
// on the player's currencies directly and need no running system.
class EnergyManager : public GameSystemBase<EnergyManager> {
public:
    static int GetEnergyAmount();
    // No upper bound: bought energy may pass the maximum.
    static void AddEnergy(int amount);
    // No lower bound: the caller checks the amount first. Spending from the maximum starts the
    // countdown to the next point then, not at the last point regenerated.
    static void SpendEnergy(int amount);
    // The points due since the last regeneration, up to the maximum; the part of an interval
    // already passed is not carried over.
    static void AddAccumulatedEnergyRegenUpToNow();
    // Whole seconds to the next point; 0 or less when one is due or the stamp is old.
    static int GetRemainingTimeToNextEnergyRegenTime();

    // The watcher's tick.
    void RegenTimerOnElapsed() { AddAccumulatedEnergyRegenUpToNow(); }

protected:
    void OnInitialize() override;
    void OnShutdown() override;

private:
    engine::ScopedConnection _regenTimer;
};

} // namespace varnok
