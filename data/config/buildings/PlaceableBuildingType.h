/*
 * Defines the kinds of placeable building and the names ToString gives them.
 */
#pragma once

#include "data/config/EnumNames.h"

namespace varnok {

enum class PlaceableBuildingType { None = 0, Path = 1, Tower = 2 };

// The size is written out, so a new kind needs both an entry here and a larger count.
inline constexpr std::array<std::pair<const char*, PlaceableBuildingType>, 3> PlaceableBuildingTypeNames{{
    {"None", PlaceableBuildingType::None},
    {"Path", PlaceableBuildingType::Path},
    {"Tower", PlaceableBuildingType::Tower},
}};

inline std::string ToString(PlaceableBuildingType type) { return EnumName(PlaceableBuildingTypeNames, type); }

} // namespace varnok
