/*
 * Runs the daily battle from a play record, tower slots and a deck that live in the player data;
 * only the prepared challenge is held here. TryStartDailyChallenge checks the towers, then the
 * day's chance, then calls StartDailyChallenge to count the play and open the loading panel. The
 * chance check has to come before the start because it also moves the record to a new day, while
 * StartDailyChallenge just adds one to whatever count is stored.
 */
#include "progression/dailychallenge/DailyChallengeController.h"

#include "core/gamesystem/GameSystemTemplate.h"
#include "core/ui/TvkUIController.h"
#include "core/utils/TimeHelper.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Clock.h"

#include <stdexcept>

namespace varnok {

namespace {
const GameSystemTemplate<DailyChallengeController> registration("DailyChallengeController");
} // namespace

void DailyChallengeController::OnInitialize() { LoadTodaysChallenge(); }

PlayerDataController& DailyChallengeController::PlayerData() { return PlayerDataController::Current(); }

bool DailyChallengeController::HasDailyChallengeChances() {
    PlayerDataController& playerData = PlayerData();
    const DailyChallengePlayData& today = playerData.GetDailyChallengePlayData();
    // On a new day a stored count of 1 is replaced by today's midnight and 0, and the answer is
    // true. After one play the count is 1 and the answer stays false until the next UTC day.
    if (TimeHelper::ADayElapsedSince(today.Utc00)) {
        playerData.SetDailyChallengePlayData({TimeHelper::ToUnixSeconds(TimeHelper::TodayUtc00()), 0});
        return true;
    }
    return today.PlayCount <= 0;
}

void DailyChallengeController::StartDailyChallenge() {
    PlayerDataController& playerData = PlayerData();
    DailyChallengePlayData played = playerData.GetDailyChallengePlayData();
    ++played.PlayCount;
    {
        // The inner block ends the batch before the UI is touched, so the loading panel opens
        // outside it.
        PlayerDataController::ChangeBatch batch(playerData);
        playerData.SetDailyChallengePlayData(played);
        playerData.SetSelectedWorldToPlay(DailyChallengeData::DailyChallengeName);
        batch.Commit();
    }
    if (TvkUIController* ui = TvkUIController::Instance()) {
        ui->CloseCurrentPanel();
        ui->OpenPanelWithName("LevelLoadingPanel");
    }
}

bool DailyChallengeController::TryStartDailyChallenge(std::string& refusal) {
    BuildingId tower;
    // Only the success of each lookup matters; the second overwrites tower. Missing towers are
    // reported ahead of a used-up chance.
    if (!TryGetChosenTower(0, tower) || !TryGetChosenTower(1, tower)) {
        refusal = NoTowersSelectedMessage;
        return false;
    }
    if (!HasDailyChallengeChances()) {
        refusal = NoChancesLeftMessage;
        return false;
    }
    refusal.clear();
    StartDailyChallenge();
    return true;
}

std::chrono::seconds DailyChallengeController::GetRemainingTimeSpanToNextChallenge() const {
    return std::chrono::duration_cast<std::chrono::seconds>(TimeHelper::TomorrowUtc00() - engine::Clock::UtcNow());
}

DailyChallengeData DailyChallengeController::LoadRandomDailyChallenge() const {
    const LevelConfiguration& levels = GameConfiguration::Current().LevelConfiguration();
    const PlayerDataController& playerData = PlayerData();
    DailyChallengeData challenge;
    challenge.ChallengeDate = TimeHelper::LocalDateAt(engine::Clock::UtcNow());
    challenge.EnemySpawnTier = EnemySpawnTier::TierOne;
    challenge.Waves = levels.GetDefaultDailyChallengeWaveSpecifications();
    const std::vector<std::string> campaign = levels.GetCampaignLevelKeysListInOrder();
    // Walks back from the last level, so the first hit is the furthest: with progress in the first
    // two of three levels, the second one's waves are taken. The value put in reached is not used.
    for (auto it = campaign.rbegin(); it != campaign.rend(); ++it) {
        int reached = 0;
        if (playerData.TryGetProgressOfLevel(*it, reached)) {
            challenge.Waves = levels.GetWorldSpecification(*it).WaveSpecifications;
            break;
        }
    }
    return challenge;
}

int DailyChallengeController::UnlockedSlotCount() const { return static_cast<int>(PlayerData().GetSelectedDeck().size()); }

bool DailyChallengeController::TryGetChosenTower(int slot, BuildingId& tower) const {
    PlayerDataController& playerData = PlayerData();
    // This fills tower before the deck is searched, so tower can hold a stored choice even when
    // the result is false. Use it only on true.
    if (!playerData.TryGetDailyChallengeSlot(slot, tower)) return false;
    const ItemConfiguration& items = GameConfiguration::Current().ItemConfiguration();
    for (const DeckSlot& card : playerData.GetSelectedDeck()) {
        const ItemId& itemId = playerData.Inventory().GetItemIdOf(card.ItemInstanceId);
        if (items.GetSpecificationOfItem<TowerItemSpecification>(itemId).RelatedTower == tower) return true;
    }
    return false;
}

} // namespace varnok
