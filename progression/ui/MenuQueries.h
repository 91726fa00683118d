#pragma once

#include <functional>

namespace varnok {

// The answers of the progression rules (energy, idle reward, quests, daily challenge, upgrades,
// shop, perks) that the menu screens ask for. Until a rule's system answers for itself, the
// stand-in here gives the answer of a player who has nothing to claim; energy is read from and
// spent on the save's "Energy" currency. A system that lands sets its own function in place of
// the stand-in.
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
