#pragma once

#include "data/ids/EnemyId.h"
#include "engine/AnimationCurve.h"

namespace varnok {

// How one enemy kind grows over a world's waves. Each curve gives, at the wave's position in
// the world (0..1), the fraction added to the base value: 0.5 means half as much again.
struct EnemyDifficultyCurve {
    varnok::EnemyId EnemyId;
    engine::AnimationCurve AttackDamageCurve;
    engine::AnimationCurve HealthCurve;
    engine::AnimationCurve MovementSpeedCurve;
    engine::AnimationCurve DroppedCoinCurve;
};

} // namespace varnok
