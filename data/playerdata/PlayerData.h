#pragma once

#include "data/ids/PerkId.h"
#include "data/inventory/PlayerInventory.h"
#include "data/playerdata/DailyChallengePlayData.h"
#include "data/playerdata/InventorySortOption.h"
#include "data/playerdata/LevelPlayCount.h"
#include "data/playerdata/LevelProgress.h"
#include "data/playerdata/PersistentDailyStocks.h"
#include "data/playerdata/PersistentWeeklyLoginQuestData.h"
#include "data/playerdata/SelectedDeckPersistentData.h"
#include "data/playerdata/ShopItemRecord.h"
#include "data/playerdata/UnfinishedLevelData.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varnok {

class JsonReader;

// The player's progress: the one record the save holds, written whole after every change.
struct PlayerData {
    // Best reached wave per level, in the order the levels were first played.
    std::vector<LevelProgress> LevelProgresses;
    std::vector<PerkId> UnlockedPerks;
    // The level to load next, and the level chosen on the map.
    std::optional<std::string> WorldToPlay;
    std::optional<std::string> SelectedCampaignLevel;
    std::vector<std::string> CompletedDailyChallenges;
    PlayerInventory Inventory;
    // Unix seconds, UTC.
    int64_t LastIdleRewardClaimTimestamp = 0;
    int64_t LastEnergyRegenTimestamp = 0;
    // Level name followed by the target wave.
    std::vector<std::string> ClaimedWaveRewards;
    PersistentWeeklyLoginQuestData WeeklyLoginQuestData;
    // Format version of the record.
    int DataVersion = 0;
    // Absent until a level has saved itself.
    std::optional<varnok::UnfinishedLevelData> UnfinishedLevelData;
    std::vector<LevelPlayCount> LevelPlayCounts;
    PersistentDailyStocks DailyStocks;
    varnok::SelectedDeckPersistentData SelectedDeckPersistentData;
    InventorySortOption InventorySortPreference = InventorySortOption::ByLevel;
    // Used in battle as the level of the base building.
    int PlayerLevel = 0;
    DailyChallengePlayData DailyChallengeData;
    std::vector<ShopItemRecord> ShopItemRecords;

    // The compact JSON text of the record.
    std::string ToJsonText() const;
    // Reads a save text into a new record; JsonFormatError when the text does not hold one.
    // Given `mends`, a value a player would expect mended is mended and noted there instead.
    static std::unique_ptr<PlayerData> FromJsonText(const std::string& text, std::vector<std::string>* mends = nullptr);
};

bool operator==(const PlayerData& a, const PlayerData& b);
void to_json(nlohmann::ordered_json& j, const PlayerData& data);
void ReadFrom(const JsonReader& reader, PlayerData& data);

} // namespace varnok
