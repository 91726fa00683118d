/*
 * Keeps the wave rewards and the weekly login rewards, and hands out references into its own
 * lists. Those references depend on the lists staying unchanged.
 */
#pragma once

#include "data/config/ConfigurationAsset.h"
#include "data/config/quests/QuestRecords.h"

#include <memory>
#include <vector>

namespace varnok {

class QuestConfiguration : public ConfigurationAsset {
public:
    QuestConfiguration() : ConfigurationAsset("QuestConfiguration") {}

    std::vector<WaveReachRewardSpecification> _waveReachRewards;
    // Held by pointer because the entries are derived types, which storing by value would slice.
    // No entry may be null, since the day lookup dereferences them.
    std::vector<std::shared_ptr<const WeeklyLoginQuestReward>> _weeklyLoginQuestRewards;

    const std::vector<WaveReachRewardSpecification>& AllWaveRewards() const { return _waveReachRewards; }
    const WaveReachRewardSpecification& GetWaveReachReward(const std::string& id) const;
    const WeeklyLoginQuestReward& GetWeeklyLoginRewardOfDay(int day) const;
};

} // namespace varnok
