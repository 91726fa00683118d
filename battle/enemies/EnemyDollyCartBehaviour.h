#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/spline/SplinePath.h"

namespace varnok {

class EnemyBaseBehaviour;

// Moves an enemy along its path by distance, in its own lane, turning it only about the
// vertical axis. The enemy advances it once per frame (Tick), so enemies and their carts move
// in one pass.
class EnemyDollyCartBehaviour : public engine::Component {
public:
    engine::Ref<engine::SplinePath> Path;
    bool UseXAxisOnFollow = true;
    bool UseYAxisOnFollow = true;
    bool UseZAxisOnFollow = true;
    engine::PositionUnits PositionUnits = engine::PositionUnits::Distance;
    float Speed = 0.0f;
    float Position = 0.0f;
    float PositionSideDeviation = 0.0f;
    float PositionUpDeviation = 0.0f;

    void SetNewPathAndResetPosition(engine::SplinePath* path) {
        Path.Reset(path);
        Position = 0.0f;
    }
    // One frame of travel at the cart's speed (nothing while paused: dt is scaled).
    void Tick(float deltaTime) {
        if (Enabled()) SetCartPosition(Position + Speed * deltaTime);
    }
    void SetCartPosition(float distanceAlongPath);

    ~EnemyDollyCartBehaviour() override;

private:
    friend class EnemyBaseBehaviour;
    // The enemy that moves this cart each frame, which keeps a plain link to it.
    EnemyBaseBehaviour* _rider = nullptr;
};

} // namespace varnok
