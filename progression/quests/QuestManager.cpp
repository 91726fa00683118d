/*
 * Runs the weekly login cycle and the wave rewards on top of the player data controller; the class
 * holds no reward state itself, just the timer connection. Questions about the weekly login first
 * go through ResetWeeklyLoginQuestIfRequired, so an expired cycle is replaced before its day
 * number or claimed days are read. Both claim methods finish their checks and configuration
 * lookups before they open a ChangeBatch, then add the reward and its claimed mark together and
 * commit last.
 */
#include "progression/quests/QuestManager.h"

#include "core/gamesystem/GameSystemTemplate.h"
#include "core/gamesystem/Loop.h"
#include "core/utils/TimeHelper.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Clock.h"

#include <algorithm>
#include <stdexcept>

namespace varnok {

namespace {

const GameSystemTemplate<QuestManager> registration("QuestManager");

PlayerDataController& Player() { return PlayerDataController::Current(); }
const QuestConfiguration& Quests() { return GameConfiguration::Current().QuestConfiguration(); }

constexpr int64_t SecondsPerDay = 86400;

} // namespace

void QuestManager::OnInitialize() {
    // The callback captures this, so the connection must be cut before the manager goes away;
    // OnShutdown does that.
    _weeklyLoginWatcher = Loop::EverySecond([this] { ResetWeeklyLoginQuestIfRequired(); });
    ResetWeeklyLoginQuestIfRequired();
}

void QuestManager::OnShutdown() { _weeklyLoginWatcher.Disconnect(); }

// ---- weekly login ----

void QuestManager::ResetWeeklyLoginQuestIfRequired() {
    PlayerDataController& playerData = Player();
    // A cycle lasts 7 * 86400 = 604800 seconds: at 604799 elapsed seconds it goes on, at 604800 it
    // is replaced.
    if (TimeHelper::SecondsSince(playerData.GetWeeklyLoginStartTimestamp()) < static_cast<double>(DaysInCycle * SecondsPerDay)) return;
    playerData.ResetWeeklyLoginQuest(TimeHelper::ToUnixSeconds(TimeHelper::TodayUtc00()));
}

int QuestManager::GetTodaysDayNumberOfWeeklyLoginQuest() {
    ResetWeeklyLoginQuestIfRequired();
    // 2.3 elapsed days are cut to 2 and give day 3. The reset above keeps the quotient under 7, so
    // the highest day is 7.
    const double days = TimeHelper::SecondsSince(Player().GetWeeklyLoginStartTimestamp()) / static_cast<double>(SecondsPerDay);
    // A start stamp absurdly far ahead still gives a day number, not an overflow.
    return static_cast<int>(std::clamp(days, -1.0e6, 1.0e6)) + 1;
}

bool QuestManager::IsWeeklyLoginQuestDayClaimed(int day) {
    ResetWeeklyLoginQuestIfRequired();
    const auto& claimed = Player().GetWeeklyLoginClaimedDays();
    return std::find(claimed.begin(), claimed.end(), day) != claimed.end();
}

bool QuestManager::CanClaimWeeklyLoginQuestDay(int day) {
    return !IsWeeklyLoginQuestDayClaimed(day) && GetTodaysDayNumberOfWeeklyLoginQuest() >= day;
}

// Asks about today alone, so an unclaimed earlier day does not bring up the popup.
bool QuestManager::ShouldShowWeeklyLoginRewardPopup() { return CanClaimWeeklyLoginQuestDay(GetTodaysDayNumberOfWeeklyLoginQuest()); }

std::chrono::seconds QuestManager::GetRemainingTimeToNextWeeklyQuest() {
    const int today = GetTodaysDayNumberOfWeeklyLoginQuest();
    // The start plus today's number of days is the end of today: 200000 seconds into the cycle is
    // day 3, which ends at 259200 and leaves 59200 seconds.
    const int64_t next = Player().GetWeeklyLoginStartTimestamp() + static_cast<int64_t>(today) * SecondsPerDay;
    return std::chrono::seconds(next - engine::Clock::UtcNowUnixSeconds());
}

void QuestManager::ClaimWeeklyLoginQuestDayReward(int day) {
    if (!CanClaimWeeklyLoginQuestDay(day)) return;
    const WeeklyLoginQuestReward& reward = Quests().GetWeeklyLoginRewardOfDay(day);
    PlayerDataController& playerData = Player();
    const auto* item = dynamic_cast<const ItemReward*>(&reward);
    const auto* resource = dynamic_cast<const ResourceReward*>(&reward);
    // Thrown before the batch opens, so a reward of another kind changes nothing.
    if (!item && !resource) throw std::invalid_argument("193452341");
    PlayerDataController::ChangeBatch batch(playerData);
    if (item) {
        playerData.Inventory().AddItem(item->ItemId, item->FragmentCount, 1);
    } else {
        playerData.Inventory().Currencies().Add(resource->Reward);
    }
    // Without this mark the day would stay claimable and could be granted again.
    playerData.AddWeeklyLoginClaimedDay(day);
    batch.Commit();
}

// ---- wave-reach rewards ----

bool QuestManager::IsWaveRewardClaimed(const std::string& id) const { return Player().IsWaveRewardClaimed(id); }

bool QuestManager::IsWaveRewardClaimable(const std::string& id) const {
    const WaveReachRewardSpecification& reward = Quests().GetWaveReachReward(id);
    if (IsWaveRewardClaimed(id)) return false;
    int reached = 0;
    // When no progress is found for the level the answer is false; reaching the target wave
    // exactly is enough.
    return Player().TryGetProgressOfLevel(reward.LevelName, reached) && reached >= reward.TargetWave;
}

void QuestManager::ClaimWaveReward(const std::string& id) {
    const WaveReachRewardSpecification& reward = Quests().GetWaveReachReward(id);
    if (IsWaveRewardClaimed(id)) return;
    const ContainerSpecification& container = GameConfiguration::Current().ItemConfiguration().GetContainerSpecification(reward.Reward);
    PlayerDataController& playerData = Player();
    PlayerDataController::ChangeBatch batch(playerData);
    playerData.Inventory().AddItem(container);
    playerData.AddClaimedWaveReward(id);
    batch.Commit();
}

bool QuestManager::HasAnyClaimableWaveReward() const {
    const auto& rewards = Quests().AllWaveRewards();
    return std::any_of(rewards.begin(), rewards.end(), [this](const WaveReachRewardSpecification& r) { return IsWaveRewardClaimable(r.Id()); });
}

} // namespace varnok
