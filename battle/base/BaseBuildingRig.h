#pragma once

namespace engine {
class ModelInstance;
}

namespace varnok {

class BaseBuildingBehaviour;

// Gives the base building what its model does not carry: the gun on top (a tower wired by the
// tower rig), the turret body that is thrown off when the base explodes, the blast and the
// fires, and the health bar with its label over the keep.
class BaseBuildingRig {
public:
    static void Dress(BaseBuildingBehaviour& base, engine::ModelInstance& model);
};

} // namespace varnok
