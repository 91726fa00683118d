#pragma once

#include "battle/enemies/EnemyAttacks.h"
#include "battle/enemies/EnemyBaseBehaviour.h"

namespace varnok {

// A plain melee enemy for any kind without a class of its own.
class DummyEnemy : public EnemyBaseBehaviour {
public:
    float UpDeviationValue() const override { return 0.0f; }
    float SideDeviationValue() const override { return EnemyAttacks::DrawSide(0.225f); }
};

} // namespace varnok
