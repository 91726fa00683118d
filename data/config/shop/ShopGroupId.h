/*
 * Defines the shop's groups and the name table behind ToString, which also supplies the group name
 * in the failed lookup's message.
 */
#pragma once

#include "data/config/EnumNames.h"

namespace varnok {

// Numbering starts at 1, so a zero-initialised value matches no group.
enum class ShopGroupId { ChapterPacks = 1, LegendaryChest = 2, SupplyCrates = 3, Gems = 4, Golds = 5, DailyShop = 6 };

inline constexpr std::array<std::pair<const char*, ShopGroupId>, 6> ShopGroupIdNames{{
    {"ChapterPacks", ShopGroupId::ChapterPacks},
    {"LegendaryChest", ShopGroupId::LegendaryChest},
    {"SupplyCrates", ShopGroupId::SupplyCrates},
    {"Gems", ShopGroupId::Gems},
    {"Golds", ShopGroupId::Golds},
    {"DailyShop", ShopGroupId::DailyShop},
}};

inline std::string ToString(ShopGroupId id) { return EnumName(ShopGroupIdNames, id); }

} // namespace varnok
