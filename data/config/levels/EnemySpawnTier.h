#pragma once

#include "data/config/EnumNames.h"

namespace varnok {

// How quickly the spawner releases enemies: tier one is the slowest.
enum class EnemySpawnTier { TierOne = 0, TierTwo = 1, TierThree = 2, TierFour = 3, TierFive = 4 };

inline constexpr std::array<std::pair<const char*, EnemySpawnTier>, 5> EnemySpawnTierNames{{
    {"TierOne", EnemySpawnTier::TierOne},
    {"TierTwo", EnemySpawnTier::TierTwo},
    {"TierThree", EnemySpawnTier::TierThree},
    {"TierFour", EnemySpawnTier::TierFour},
    {"TierFive", EnemySpawnTier::TierFive},
}};

inline std::string ToString(EnemySpawnTier tier) { return EnumName(EnemySpawnTierNames, tier); }

} // namespace varnok
