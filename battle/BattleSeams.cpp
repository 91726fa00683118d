/*
 * Lets battle code ask questions and trigger effects without depending on the systems that provide
 * them. Each Call method uses the installed function when there is one and otherwise falls back to
 * the configuration, the save, the log, zero or nothing. The functions are static and shared by
 * the whole program, so an installed one stays in force until it is replaced or cleared.
 */
#include "battle/BattleSeams.h"

#include "core/logger/TvkLogger.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"

#include <algorithm>

namespace varnok {

bool BattleSeams::CallHasReviveChance() {
    if (HasReviveChance) return HasReviveChance();
    GameConfiguration* configuration = GameConfiguration::Instance();
    // Without a configuration, or before it is loaded, the answer is no. Chances already used are
    // not subtracted here.
    return configuration && configuration->IsLoaded() && configuration->InGameRewardedAdConfiguration().ReviveChanceCount > 0;
}

int BattleSeams::CallUsedReviveChanceCount() { return UsedReviveChanceCount ? UsedReviveChanceCount() : 0; }

int BattleSeams::CallUsedUpgradeTowerChanceCount() { return UsedUpgradeTowerChanceCount ? UsedUpgradeTowerChanceCount() : 0; }

DailyChallengeData BattleSeams::CallSelectedDailyChallenge() {
    if (SelectedDailyChallenge) return SelectedDailyChallenge();
    // Starts from the default challenge, which is returned unchanged when the configuration is not
    // loaded or lacks that world. Otherwise both the tier and the waves are taken from the world.
    DailyChallengeData challenge;
    if (GameConfiguration* configuration = GameConfiguration::Instance(); configuration && configuration->IsLoaded()) {
        if (const WorldSpecification* world = configuration->LevelConfiguration().FindWorld(DailyChallengeData::DailyChallengeName)) {
            challenge.EnemySpawnTier = world->EnemySpawnTier;
            challenge.Waves = world->WaveSpecifications;
        }
    }
    return challenge;
}

bool BattleSeams::CallIsPerkUnlocked(const PerkId& perk) {
    if (IsPerkUnlocked) return IsPerkUnlocked(perk);
    PlayerDataController* playerData = PlayerDataController::Instance();
    // Until the save is there, every perk counts as locked.
    if (!playerData || !playerData->HasPlayerData()) return false;
    const auto& perks = playerData->GetUnlockedPerks();
    return std::find(perks.begin(), perks.end(), perk) != perks.end();
}

void BattleSeams::CallSpawnMidScreenMessageText(const std::string& message, float fontSize) {
    if (SpawnMidScreenMessageText) {
        SpawnMidScreenMessageText(message, fontSize);
    } else {
        // The log has no use for the font size, so it is dropped.
        TvkLogger::Log(message);
    }
}

void BattleSeams::CallSpawnFriendlyTookDamageText(const glm::vec3& screenPosition, float damage) {
    if (SpawnFriendlyTookDamageText) SpawnFriendlyTookDamageText(screenPosition, damage);
}

void BattleSeams::CallSpawnBuildDropParticleAt(const glm::vec3& position) {
    if (SpawnBuildDropParticleAt) SpawnBuildDropParticleAt(position);
}

void BattleSeams::ResetForTests() {
    HasReviveChance = nullptr;
    UsedReviveChanceCount = nullptr;
    UsedUpgradeTowerChanceCount = nullptr;
    SelectedDailyChallenge = nullptr;
    IsPerkUnlocked = nullptr;
    SpawnMidScreenMessageText = nullptr;
    SpawnFriendlyTookDamageText = nullptr;
    SpawnBuildDropParticleAt = nullptr;
}

} // namespace varnok
