#pragma once

#include "data/config/levels/DailyChallengeData.h"
#include "data/ids/PerkId.h"

#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace varnok {

// Where the battle flow calls into systems that other parts of the game provide: the
// in-battle rewarded chances, the daily-challenge controller, the perks, the floating texts
// and the particle pools. Each of those installs its answer here when it starts (and clears
// it when it stops); until one is installed, the stand-in answer below is used.
struct BattleSeams {
    // InGameRewardedAdManager.HasReviveChance(). Stand-in: whether the configuration grants
    // any revive at all.
    static inline std::function<bool()> HasReviveChance;
    // InGameRewardedAdManager's two used counters, saved with the unfinished level. Stand-in: 0.
    static inline std::function<int()> UsedReviveChanceCount;
    static inline std::function<int()> UsedUpgradeTowerChanceCount;
    // DailyChallengeController.SelectedChallenge. Stand-in: a challenge named
    // "DailyChallenge" with the tier of the configuration's "DailyChallenge" world.
    static inline std::function<DailyChallengeData()> SelectedDailyChallenge;
    // PerkManager.IsUnlocked(perk). Stand-in: the save's list of unlocked perks.
    static inline std::function<bool(const PerkId&)> IsPerkUnlocked;
    // FloatingTextSpawnController.SpawnMidScreenMessageText(message, fontSize). Stand-in: the log.
    static inline std::function<void(const std::string&, float)> SpawnMidScreenMessageText;
    // FloatingTextSpawnController.SpawnFriendlyTookDamageText(screen position, damage). Stand-in: nothing.
    static inline std::function<void(const glm::vec3&, float)> SpawnFriendlyTookDamageText;
    // ParticlePoolController.SpawnBuildDropParticleAt(position). Stand-in: nothing.
    static inline std::function<void(const glm::vec3&)> SpawnBuildDropParticleAt;

    // The calls, each with its stand-in.
    static bool CallHasReviveChance();
    static int CallUsedReviveChanceCount();
    static int CallUsedUpgradeTowerChanceCount();
    static DailyChallengeData CallSelectedDailyChallenge();
    static bool CallIsPerkUnlocked(const PerkId& perk);
    static void CallSpawnMidScreenMessageText(const std::string& message, float fontSize);
    static void CallSpawnFriendlyTookDamageText(const glm::vec3& screenPosition, float damage);
    static void CallSpawnBuildDropParticleAt(const glm::vec3& position);

    static void ResetForTests();
};

} // namespace varnok
