#pragma once

#include "data/config/EnumNames.h"

namespace varnok {

// Ordered: a higher tier is a better tower card.
enum class ItemTier { None = 0, Normal = 1, Good = 2, Better = 3, Excellent = 4 };

inline constexpr std::array<std::pair<const char*, ItemTier>, 5> ItemTierNames{{
    {"None", ItemTier::None},
    {"Normal", ItemTier::Normal},
    {"Good", ItemTier::Good},
    {"Better", ItemTier::Better},
    {"Excellent", ItemTier::Excellent},
}};

inline std::string ToString(ItemTier tier) { return EnumName(ItemTierNames, tier); }

} // namespace varnok
