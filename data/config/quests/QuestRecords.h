#pragma once

#include "data/ids/ItemId.h"
#include "data/resource/Resource.h"

#include <string>

namespace varnok {

// A one-time reward for reaching a wave of a level; Reward names a container item.
struct WaveReachRewardSpecification {
    std::string LevelName;
    int TargetWave = 0;
    ItemId Reward;

    // The level name followed by the wave, as the save records a claim: "Forest10".
    std::string Id() const { return LevelName + std::to_string(TargetWave); }
};

// The reward of one day of the weekly login: an item reward or a currency reward.
class WeeklyLoginQuestReward {
public:
    virtual ~WeeklyLoginQuestReward() = default;
    int Day = 0;
};

class ItemReward : public WeeklyLoginQuestReward {
public:
    varnok::ItemId ItemId;
    int FragmentCount = 0;
};

class ResourceReward : public WeeklyLoginQuestReward {
public:
    Resource Reward;
};

} // namespace varnok
