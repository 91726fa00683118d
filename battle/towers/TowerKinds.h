#pragma once

#include <string>

namespace engine {
class Object;
}

namespace varnok {

class TowerBehaviour;

// Puts a tower class, named as a building template names it ("DoubleRocketTower"), on a
// tower template's root (the base gun's "BaseBuildingTower" included).
class TowerKinds {
public:
    // Null for a name that is no tower class.
    static TowerBehaviour* AddTo(engine::Object* root, const std::string& towerClass);
};

} // namespace varnok
