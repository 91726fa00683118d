/*
 * Defines the two kinds of battle card and the names that ToString gives them through EnumName.
 */
#pragma once

#include "data/config/EnumNames.h"

namespace varnok {

enum class CardType { Build = 0, Boost = 1 };

inline constexpr std::array<std::pair<const char*, CardType>, 2> CardTypeNames{{
    {"Build", CardType::Build},
    {"Boost", CardType::Boost},
}};

inline std::string ToString(CardType type) { return EnumName(CardTypeNames, type); }

} // namespace varnok
