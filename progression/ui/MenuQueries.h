#pragma once

#include <functional>

namespace varnok {

// The answers of the progression rules that the menu screens ask for. The daily challenge and
// the perks answer from their systems; for the rules whose systems are not in the game yet
// (energy, idle reward, quests, upgrades, shop) a stand-in gives the answer of a player who has
// nothing to claim, and energy is read from and spent on the save's "Energy" currency. A
// system that lands takes the place of its stand-in here.
class MenuQueries {
public:
    using Flag = std::function<bool()>;
    using Amount = std::function<int()>;
    using Spend = std::function<void(int)>;

    static int GetEnergyAmount() { return Get().energyAmount(); }
    static void SpendEnergy(int amount) { Get().spendEnergy(amount); }
    static bool IsIdleRewardClaimable() { return Get().idleRewardClaimable(); }
    static bool ShouldShowWeeklyLoginRewardPopup() { return Get().weeklyLoginClaimable(); }
    static bool HasAnyClaimableWaveReward() { return Get().waveRewardClaimable(); }
    static bool IsDailyChallengeCompleted() { return Get().dailyChallengeCompleted(); }
    static bool AnyUpgradeAvailable() { return Get().anyUpgradeAvailable(); }
    static bool AnyFreeOrRewardedStockAvailable() { return Get().anyFreeOrRewardedStock(); }
    static bool IsThereAnyUnlockablePerk() { return Get().anyUnlockablePerk(); }

    struct Functions {
        Amount energyAmount;
        Spend spendEnergy;
        Flag idleRewardClaimable;
        Flag weeklyLoginClaimable;
        Flag waveRewardClaimable;
        Flag dailyChallengeCompleted;
        Flag anyUpgradeAvailable;
        Flag anyFreeOrRewardedStock;
        Flag anyUnlockablePerk;
    };
    // The functions in force; change a member to answer from a system.
    static Functions& Get();
    // Back to the stand-ins (tests).
    static void Reset();
};

} // namespace varnok
