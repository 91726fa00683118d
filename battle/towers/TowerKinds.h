#pragma once

#include <string>

namespace engine {
class Object;
}

namespace varnok {

class TowerBehaviour;

// Puts the tower kind of a building id on a tower template's root (the base gun included).
class TowerKinds {
public:
    // Null for an id that names no tower kind.
    static TowerBehaviour* AddTo(engine::Object* root, const std::string& buildingId);
};

} // namespace varnok
