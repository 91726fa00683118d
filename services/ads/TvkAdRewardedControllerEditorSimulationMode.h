#pragma once

namespace varnok {

// What a simulated rewarded video does when no real service is behind it.
enum class TvkAdRewardedControllerEditorSimulationMode { RewardedWatched = 0, RewardedNotWatched = 1 };

} // namespace varnok
