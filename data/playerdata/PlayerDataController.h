#pragma once

#include "core/gamesystem/GameSystemBase.h"
#include "data/playerdata/DailyChallengeSlotPersistentData.h"
#include "data/playerdata/IPlayerDataConfiguration.h"
#include "data/playerdata/IPlayerDataReconciliation.h"
#include "data/playerdata/PlayerData.h"
#include "engine/Event.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace varnok {

// Owns the player's progress for the whole run: makes it from the starting record on the first
// launch or reads it from the preference store, brings older records up to date, and writes
// the whole record back after every change. Everything else reads and changes the progress
// through here.
//
// A stored save that cannot be read is never overwritten: its text is first copied to a key
// of its own ("PlayerData.unreadable." + unix seconds), the log says so, and the game goes on
// from the starting record. A save that reads but holds what the game never writes (a
// negative wallet, an item or perk the game does not have, two cards with one instance id)
// is mended part by part instead: the log names each mend, the text as it was is kept under
// "PlayerData.damaged." + unix seconds, and the mended record is written. The daily-challenge
// towers are mended the same way, under "DailyChallangeSlots.damaged.". A save written by a
// newer version of the game loads as it stands, but may hold what this version does not read
// and would drop at its next write, so its text as first found is kept once beside it.
class PlayerDataController : public GameSystemBase<PlayerDataController> {
public:
    static constexpr int CurrentDataVersion = 0;
    static constexpr const char* IsFreshSaveKey = "IsFreshSave";
    static constexpr const char* PlayerDataKey = "PlayerData";
    static constexpr const char* DailyChallengeSlotsKey = "DailyChallangeSlots";
    static constexpr const char* UnreadableSuffix = ".unreadable.";
    static constexpr const char* DamagedSuffix = ".damaged.";
    // A save from a newer game keeps its text as first found under "PlayerData.newer-version." + its version.
    static constexpr const char* NewerVersionSuffix = ".newer-version.";
    // The data file of the starting record, when none is given in code.
    static constexpr const char* DefaultNewPlayerDataTemplateResource = "NewPlayerDataTemplate";

    // The items and worlds the progress refers to. The configuration system sets it when it
    // starts; it can come before or after this controller.
    static void SetConfiguration(std::shared_ptr<const IPlayerDataConfiguration> configuration);
    static const std::shared_ptr<const IPlayerDataConfiguration>& Configuration() { return _configuration; }

    // The starting record of a new player. Without one, it is read from the data file.
    void SetNewPlayerDataTemplate(const PlayerData& startingRecord);
    void SetNewPlayerDataTemplateResource(std::string resourceName) { _newPlayerDataTemplateResource = std::move(resourceName); }
    // The starting record of a data file, checked as the launch checks it: a file that is no
    // record, or holds what a save would have mended, is a ResourceError naming file and field.
    static std::unique_ptr<PlayerData> ReadStartingRecord(const std::string& resourceName);
    void AddPlayerDataReconciliation(std::shared_ptr<IPlayerDataReconciliation> step);

    // Writes the whole record under "PlayerData"; inside a change batch, once the batch ends.
    void SavePlayerData();

    // Holds back the writes of the changes made while it lives and writes the record once, so
    // that changes which belong together (a payment and its grant) reach the store together or
    // not at all. Batches nest; the outermost one writes. Commit writes at once and reports a
    // failed write; a batch left without Commit (an exception on the way) still writes what
    // the game now holds, logging a failure instead of throwing.
    class ChangeBatch {
    public:
        explicit ChangeBatch(PlayerDataController& controller);
        ~ChangeBatch();
        ChangeBatch(const ChangeBatch&) = delete;
        ChangeBatch& operator=(const ChangeBatch&) = delete;
        void Commit();

    private:
        PlayerDataController* _controller;
    };
    // Whether the next start-up makes a new save: the first launch, or one after a save that
    // was never finished.
    static bool IsFreshSave();
    // Whether start-up produced a record; without one every query and change throws std::logic_error.
    bool HasPlayerData() const { return _playerData != nullptr; }
    // The running controller with its record; std::logic_error when there is none.
    static PlayerDataController& Current();
    const PlayerData& GetPlayerData() const { return Data(); }

    // Queries. Lists and records are the live ones: a caller that changes one saves afterwards.
    PlayerInventory& Inventory() { return Data().Inventory; }
    const std::vector<PerkId>& GetUnlockedPerks() const { return Data().UnlockedPerks; }
    bool TryGetProgressOfLevel(const std::string& levelName, int& maxReachedWave) const;
    // The last progress record; std::out_of_range when there is none.
    std::pair<std::string, int> GetLatestLevelProgress() const;
    int GetMaxAchievedChapterNumber() const;
    const std::optional<std::string>& GetSelectedCampaignLevel() const { return Data().SelectedCampaignLevel; }
    const std::optional<std::string>& GetSelectedWorldToPlay() const { return Data().WorldToPlay; }
    const std::vector<std::string>& GetCompletedCompletedDailyChallengeKeys() const { return Data().CompletedDailyChallenges; }
    bool IsWaveRewardClaimed(const std::string& id) const;
    int64_t GetWeeklyLoginStartTimestamp() const { return Data().WeeklyLoginQuestData.StartTimestamp; }
    const std::vector<int>& GetWeeklyLoginClaimedDays() const { return Data().WeeklyLoginQuestData.ClaimedDays; }
    bool HasUnfinishedLevel() const;
    // The unfinished-level record, or null when the save has none.
    varnok::UnfinishedLevelData* GetUnfinishedLevelData();
    const std::vector<DeckSlot>& GetSelectedDeck() const { return Data().SelectedDeckPersistentData.Slots; }
    bool IsTowerSelectedForDeck(uint64_t itemInstanceId) const;
    bool TryGetDailyChallengeSlot(int slot, BuildingId& buildingId) const;
    std::vector<BuildingId> GetSelectedDailyChallengeTowers() const;
    int GetLevelPlayCount(const std::string& levelName) const;
    PersistentDailyStocks& GetDailyStocks() { return Data().DailyStocks; }
    int GetUsedRewardedAdStock(const ItemId& itemId) const;
    int GetUsedFreeClaimStock(const ItemId& itemId) const;
    int GetShopItemBuyCount(const ItemId& itemId) const;
    InventorySortOption GetInventorySortOption() const { return Data().InventorySortPreference; }
    int GetPlayerLevel() const { return Data().PlayerLevel; }
    int64_t GetLastEnergyRegenTimestamp() const { return Data().LastEnergyRegenTimestamp; }
    int64_t GetLastIdleRewardClaimTimestamp() const { return Data().LastIdleRewardClaimTimestamp; }
    DailyChallengePlayData& GetDailyChallengePlayData() { return Data().DailyChallengeData; }

    // Changes; each writes the whole record afterwards.
    void SetSelectedWorldToPlay(const std::string& worldName);
    void SetSelectedCampaignLevel(const std::string& worldName);
    // The level's first progress record takes the wave, higher or lower; without one, one is added.
    void SetProgressOfLevel(const std::string& levelName, int maxReachedWave);
    void AddUnlockedPerk(const PerkId& perkId);
    // Nothing changes, and nothing is written, when the key is there already.
    void AddACompletedDailyChallengeKey(const std::string& key);
    void AddClaimedWaveReward(const std::string& id);
    void ResetWeeklyLoginQuest(int64_t startTimestamp);
    void AddWeeklyLoginClaimedDay(int day);
    void SetUnfinishedLevel(const varnok::UnfinishedLevelData& data);
    // Marks the unfinished level as not to be resumed; the record itself stays.
    void ClearUnfinishedLevelData();
    void AddCampaignLevelPlayCount(const std::string& levelName);
    void AddUsedRewardedAdStock(const ItemId& itemId);
    void AddUsedFreeClaimStock(const ItemId& itemId);
    void ResetDailyStocks(int64_t now);
    void SetDailyShopStocks(const std::vector<DailyShopItemData>& stocks);
    void AddShopItemBuyRecord(const ItemId& itemId, int count);
    void SetDeckSlot(int slot, uint64_t itemInstanceId);
    // Writes the record even when no slot holds the card.
    void DeleteItemFromDeckSlot(uint64_t itemInstanceId);
    void SetInventorySortOption(InventorySortOption option);
    void SetPlayerLevel(int level);
    void SetLastEnergyRegenTimestamp(int64_t timestamp);
    void SetLastIdleRewardClaimTimestamp(int64_t timestamp);
    void SetDailyChallengePlayData(const DailyChallengePlayData& data);
    // Writes only the slot list, under "DailyChallangeSlots".
    void SetDailyChallengeSlot(int slot, const BuildingId& towerId);

protected:
    void OnInitialize() override;
    void OnShutdown() override {}

private:
    PlayerData& Data();
    const PlayerData& Data() const;
    std::unique_ptr<PlayerData> MakeStartingRecord() const;
    // Reads, readies and mends the stored record; what was mended is noted in `mends`.
    std::unique_ptr<PlayerData> ReadStoredRecord(const std::string& text, const PlayerData& starting, bool& reconciled,
                                                 std::vector<std::string>& mends);
    // Mends the parts of a read record that the game cannot use, keeping what it can.
    static void MendDamage(PlayerData& record, const PlayerData& starting, std::vector<std::string>& mends);
    // Ties the inventory to the configuration and readies it, then brings the record up to the
    // current version. Returns whether an upgrade step ran.
    bool Prepare(PlayerData& record);
    bool ReconcileVersion(PlayerData& record);
    void ReadDailyChallengeSlots();
    void SaveDailyChallengeSlots();
    // Copies a text that could not be read as it stands to a key of its own and returns that key.
    static void KeepNewerVersionAside(int version, const std::string& text);
    // Writes a copy and tells whether it reads back whole.
    static bool WriteAndReadBack(const std::string& key, const std::string& text);
    static std::string KeepAside(const std::string& key, const std::string& text, const char* suffix = UnreadableSuffix);
    // Keeps a text that was read but mended aside as damaged, and logs each mend of `what`.
    static void KeepDamagedAside(const std::string& key, const std::string& text, const std::string& what,
                                 const std::vector<std::string>& mends);

    std::optional<PlayerData> _newPlayerDataTemplate;
    std::string _newPlayerDataTemplateResource = DefaultNewPlayerDataTemplateResource;
    std::unique_ptr<PlayerData> _playerData;
    std::vector<DailyChallengeSlotPersistentData> _dailyChallengeSlots;
    std::vector<std::shared_ptr<IPlayerDataReconciliation>> _playerDataReconciliations;
    engine::ScopedConnection _inventoryUpdated;
    int _changeBatchDepth = 0;
    bool _changeBatchHasWrite = false;

    static inline std::shared_ptr<const IPlayerDataConfiguration> _configuration;
};

} // namespace varnok
