#pragma once

#include "data/config/levels/EnemySpawnTier.h"
#include "data/config/levels/WaveSpecification.h"

#include <cstdint>
#include <string>
#include <vector>

namespace varnok {

// Today's daily challenge as the daily-challenge controller prepares it.
struct DailyChallengeData {
    // Unix seconds of the moment it was prepared.
    int64_t ChallengeDate = 0;
    std::vector<WaveSpecification> Waves;
    varnok::EnemySpawnTier EnemySpawnTier = varnok::EnemySpawnTier::TierOne;

    static constexpr const char* DailyChallengeName = "DailyChallenge";
    std::string ChallengeName() const { return DailyChallengeName; }
};

} // namespace varnok
