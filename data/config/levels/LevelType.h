/*
 * Defines the kinds of level and the table of names that ToString passes to EnumName.
 */
#pragma once

#include "data/config/EnumNames.h"

namespace varnok {

enum class LevelType { Campaign = 0, Tutorial = 1, DailyChallenge = 2 };

// The size is written out, so a new enumerator needs both a row here and a larger count.
inline constexpr std::array<std::pair<const char*, LevelType>, 3> LevelTypeNames{{
    {"Campaign", LevelType::Campaign},
    {"Tutorial", LevelType::Tutorial},
    {"DailyChallenge", LevelType::DailyChallenge},
}};

inline std::string ToString(LevelType type) { return EnumName(LevelTypeNames, type); }

} // namespace varnok
