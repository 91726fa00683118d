#pragma once

#include "data/config/buildings/AmmoType.h"

#include <string>

namespace varnok {

struct AmmoSpecification {
    varnok::AmmoType AmmoType = varnok::AmmoType::CatapultAmmo;
    std::string Template;
    // Kept with the record; the projectile pools take a fixed number of objects.
    int PoolSize = 0;
};

} // namespace varnok
