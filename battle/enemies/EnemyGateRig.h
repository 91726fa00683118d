#pragma once

namespace engine {
class ModelInstance;
}

namespace varnok {

class EnemySpawner;

// Connects the enemy gate to its model: the body that drops and lifts, the stones that shake
// and burst apart at the collapse, the portal's swirl and the puff at each release.
class EnemyGateRig {
public:
    static void Dress(EnemySpawner& spawner, engine::ModelInstance& model);
};

} // namespace varnok
