/*
 * Finds quest rewards by linear search, the first match winning, and throws invalid_argument when
 * there is none.
 */
#include "data/config/quests/QuestConfiguration.h"

#include <fmt/format.h>

#include <stdexcept>

namespace varnok {

const WaveReachRewardSpecification& QuestConfiguration::GetWaveReachReward(const std::string& id) const {
    for (const auto& reward : _waveReachRewards) {
        // Id() builds its text anew for each entry compared, so the argument must have the same
        // form, such as "Forest10".
        if (reward.Id() == id) return reward;
    }
    throw std::invalid_argument("There is no entry for Id " + id + " in _waveReachRewards");
}

const WeeklyLoginQuestReward& QuestConfiguration::GetWeeklyLoginRewardOfDay(int day) const {
    for (const auto& reward : _weeklyLoginQuestRewards) {
        if (reward->Day == day) return *reward;
    }
    throw std::invalid_argument(fmt::format("There is no entry for Day {0} in {1}", day, "_weeklyLoginQuestRewards"));
}

} // namespace varnok
