#pragma once

#include "battle/towers/SprayTower.h"

namespace varnok {

// A tank and nozzle spraying fire along its aim.
class FlameThrower : public SprayTower {};

} // namespace varnok
