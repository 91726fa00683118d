#pragma once

#include "data/config/buildings/AmmoType.h"
#include "data/ids/BuildingId.h"
#include "data/ids/ItemId.h"

#include <string>

namespace varnok {

// A tower kind as the menus and the battle name it: its fragment item, its projectile, its
// name, description and icon.
struct TowerSpecification {
    varnok::BuildingId BuildingId;
    ItemId RelatedFragment;
    varnok::AmmoType AmmoType = varnok::AmmoType::CatapultAmmo;
    std::string Name;
    std::string Description;
    std::string Icon;
};

} // namespace varnok
