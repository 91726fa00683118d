#pragma once

#include "core/gamesystem/GameSystemBase.h"
#include "engine/Event.h"

#include <chrono>
#include <string>

namespace varnok {

// Two reward schemes. The weekly login: a cycle of seven UTC days whose rewards the player
// claims day by day, missed days of the cycle staying claimable; a cycle restarts at today's
// UTC midnight at the first check seven days or more after it began (when the system starts,
// once a second, and before every question about it, so there is never a day 8). The
// wave-reach rewards: one-time rewards for reaching a wave of a level.
class QuestManager : public GameSystemBase<QuestManager> {
public:
    static constexpr int DaysInCycle = 7;

    // ---- weekly login ----
    void ResetWeeklyLoginQuestIfRequired();
    // 1 on the cycle's first UTC day; 0 or less for a cycle that starts more than a day ahead.
    int GetTodaysDayNumberOfWeeklyLoginQuest();
    bool IsWeeklyLoginQuestDayClaimed(int day);
    // Not claimed, and today is that day or later.
    bool CanClaimWeeklyLoginQuestDay(int day);
    bool ShouldShowWeeklyLoginRewardPopup();
    // Until the next UTC midnight of the cycle.
    std::chrono::seconds GetRemainingTimeToNextWeeklyQuest();
    // Grants the day's reward and records the day, when it can be claimed.
    void ClaimWeeklyLoginQuestDayReward(int day);

    // ---- wave-reach rewards (ids as "Forest10") ----
    bool IsWaveRewardClaimed(const std::string& id) const;
    // Not claimed, and the player has reached the reward's wave in its level.
    bool IsWaveRewardClaimable(const std::string& id) const;
    // Grants the reward's container and records it, unless it was claimed before.
    void ClaimWaveReward(const std::string& id);
    bool HasAnyClaimableWaveReward() const;

protected:
    void OnInitialize() override;
    void OnShutdown() override;

private:
    engine::ScopedConnection _weeklyLoginWatcher;
};

} // namespace varnok
