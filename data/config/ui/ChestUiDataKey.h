/*
 * Defines the keys that chest pictures are looked up by, with their names for messages.
 */
#pragma once

#include "data/config/EnumNames.h"

namespace varnok {

enum class ChestUiDataKey { BasicChest = 1, AdvancedChest = 2 };

// A new key needs a row and a larger size here.
inline constexpr std::array<std::pair<const char*, ChestUiDataKey>, 2> ChestUiDataKeyNames{{
    {"BasicChest", ChestUiDataKey::BasicChest},
    {"AdvancedChest", ChestUiDataKey::AdvancedChest},
}};

inline std::string ToString(ChestUiDataKey key) { return EnumName(ChestUiDataKeyNames, key); }

} // namespace varnok
