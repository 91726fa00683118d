#pragma once

#include "data/config/levels/EnemySpawnTier.h"
#include "data/config/levels/WaveSpecification.h"

#include <chrono>
#include <string>
#include <vector>

namespace varnok {

// Today's daily challenge as the daily-challenge controller prepares it.
struct DailyChallengeData {
    // The device's local date when it was prepared (the play count's day is the UTC one).
    std::chrono::year_month_day ChallengeDate{};
    std::vector<WaveSpecification> Waves;
    varnok::EnemySpawnTier EnemySpawnTier = varnok::EnemySpawnTier::TierOne;

    static constexpr const char* DailyChallengeName = "DailyChallenge";
    std::string ChallengeName() const { return DailyChallengeName; }
};

} // namespace varnok
