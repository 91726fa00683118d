/*
 * Works out regeneration from one saved timestamp instead of counting ticks, so the catch-up at
 * start and the one-second tick run the same code. The amount sits in the player's currencies, the
 * maximum and interval in the configuration. Regenerating points moves the timestamp to now, and
 * so does spending from a full bar; the remaining time is measured from that same stamp.
 */
#include "progression/energy/EnergyManager.h"

#include "core/gamesystem/GameSystemTemplate.h"
#include "core/gamesystem/Loop.h"
#include "core/utils/TimeHelper.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Clock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace varnok {

namespace {

const GameSystemTemplate<EnergyManager> registration("EnergyManager");

ResourceContainer& Wallet() { return PlayerDataController::Current().Inventory().Currencies(); }
const EnergyConfiguration& Energy() { return GameConfiguration::Current().EnergyConfiguration(); }

} // namespace

void EnergyManager::OnInitialize() {
    AddAccumulatedEnergyRegenUpToNow();
    _regenTimer = Loop::EverySecond([this] { RegenTimerOnElapsed(); });
}

// The timer's callback captures this, so it is disconnected when the system stops.
void EnergyManager::OnShutdown() { _regenTimer.Disconnect(); }

int EnergyManager::GetEnergyAmount() { return Wallet()[ResourceType::Energy]; }

void EnergyManager::AddEnergy(int amount) { Wallet().Add(Resource(ResourceType::Energy, amount)); }

void EnergyManager::SpendEnergy(int amount) {
    PlayerDataController& playerData = PlayerDataController::Current();
    PlayerDataController::ChangeBatch batch(playerData);
    // Time spent at the maximum earns nothing: the first point after a full bar is one whole
    // interval after it was spent from.
    if (GetEnergyAmount() >= Energy().MaxEnergyAmount && amount > 0) {
        // Must come before the subtraction, after which the bar may no longer read as full. Below
        // the maximum, the running countdown is left alone.
        playerData.SetLastEnergyRegenTimestamp(engine::Clock::UtcNowUnixSeconds());
    }
    Wallet().SubtractUnsafe(Resource(ResourceType::Energy, amount));
    batch.Commit();
}

void EnergyManager::AddAccumulatedEnergyRegenUpToNow() {
    const int amount = GetEnergyAmount();
    const int maximum = Energy().MaxEnergyAmount;
    if (amount >= maximum) return;
    PlayerDataController& playerData = PlayerDataController::Current();
    const int64_t now = engine::Clock::UtcNowUnixSeconds();
    const double minutes = TimeHelper::SecondsSince(playerData.GetLastEnergyRegenTimestamp()) / 60.0;
    // With a 10-minute interval, 25 minutes give floor(2.5) = 2 points.
    const double points = std::floor(minutes / static_cast<double>(Energy().EnergyRegenIntervalInMinutes));
    // Written as a negation so that NaN also returns here, like the negative count from a
    // timestamp in the future.
    if (!(points >= 1.0)) return;
    const int missing = maximum - amount;
    // Compared as doubles first, because converting a count too large for int would be undefined.
    const int added = points >= static_cast<double>(missing) ? missing : static_cast<int>(points);
    PlayerDataController::ChangeBatch batch(playerData);
    playerData.SetLastEnergyRegenTimestamp(now);
    AddEnergy(added);
    batch.Commit();
}

int EnergyManager::GetRemainingTimeToNextEnergyRegenTime() {
    const double interval = static_cast<double>(Energy().EnergyRegenIntervalInMinutes) * 60.0;
    const double left = interval - TimeHelper::SecondsSince(PlayerDataController::Current().GetLastEnergyRegenTimestamp());
    // With a 10-minute interval and 125.5 seconds gone, 474.5 is left and 474 returned. The clamp
    // keeps the cast within int when the stamp is very old.
    return static_cast<int>(std::clamp<double>(std::trunc(left), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace varnok
