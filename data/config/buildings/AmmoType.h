#pragma once

#include "data/config/EnumNames.h"

namespace varnok {

// The projectile kinds; which projectile class a kind's template carries is template data.
enum class AmmoType { CatapultAmmo = 0, MortarAmmo = 1, RocketAmmo = 2, MachineGunAmmo = 3, GrenadeAmmo = 4 };

inline constexpr std::array<std::pair<const char*, AmmoType>, 5> AmmoTypeNames{{
    {"CatapultAmmo", AmmoType::CatapultAmmo},
    {"MortarAmmo", AmmoType::MortarAmmo},
    {"RocketAmmo", AmmoType::RocketAmmo},
    {"MachineGunAmmo", AmmoType::MachineGunAmmo},
    {"GrenadeAmmo", AmmoType::GrenadeAmmo},
}};

inline std::string ToString(AmmoType type) { return EnumName(AmmoTypeNames, type); }

} // namespace varnok
