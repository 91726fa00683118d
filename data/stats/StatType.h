#pragma once

#include "data/config/EnumNames.h"

namespace varnok {

// A bonus is a percentage of the base; a base value is absolute.
enum class StatType { Bonus = 0, Base = 1 };

inline constexpr std::array<std::pair<const char*, StatType>, 2> StatTypeNames{{
    {"Bonus", StatType::Bonus},
    {"Base", StatType::Base},
}};

inline std::string ToString(StatType type) { return EnumName(StatTypeNames, type); }

} // namespace varnok
