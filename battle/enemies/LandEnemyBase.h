#pragma once

#include "battle/enemies/EnemyBaseBehaviour.h"

namespace varnok {

// Enemies that walk.
class LandEnemyBase : public EnemyBaseBehaviour {};

} // namespace varnok
