#pragma once

namespace engine {
class ModelInstance;
}

namespace varnok {

class TowerBehaviour;

// Connects a tower kind to the parts of its model by their names: the turret head and main
// muzzle of every kind, and what each kind fires through (barrels, the rocket pod's tubes, the
// launcher's drum of muzzles, the laser's beam, the sprays' particles, the catapult's arm).
class TowerRig {
public:
    static void Dress(TowerBehaviour& tower, engine::ModelInstance& model);
};

} // namespace varnok
