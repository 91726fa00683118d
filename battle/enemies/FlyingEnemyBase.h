#pragma once

#include "battle/enemies/EnemyBaseBehaviour.h"
#include "engine/physics/Rigidbody.h"

namespace varnok {

// Enemies that fly: their body is kinematic while they live and falls when they die.
class FlyingEnemyBase : public EnemyBaseBehaviour {
public:
    engine::Ref<engine::Rigidbody> _selfRigidbody;

    void DoOnInitialSpawnIntoPool() override {
        EnemyBaseBehaviour::DoOnInitialSpawnIntoPool();
        if (auto* body = _selfRigidbody.Get()) body->SetIsKinematic(true);
    }
    void DoOnDisposeToPool() override {
        EnemyBaseBehaviour::DoOnDisposeToPool();
        if (auto* body = _selfRigidbody.Get()) body->SetIsKinematic(true);
    }

protected:
    void DoOnDie() override {
        if (auto* body = _selfRigidbody.Get()) body->SetIsKinematic(false);
    }
};

} // namespace varnok
