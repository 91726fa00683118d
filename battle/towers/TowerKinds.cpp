/*
 * Turns a tower class name into a component on an object. The name is looked up in a fixed table
 * whose values are instantiations of one small template, and the function found adds its class and
 * hands it back as a TowerBehaviour. A class without an entry in the table cannot be added by
 * name.
 */
#include "battle/towers/TowerKinds.h"

#include "battle/towers/BaseBuildingTower.h"
#include "battle/towers/CatapultTower.h"
#include "battle/towers/DoubleRocketTower.h"
#include "battle/towers/FlameThrower.h"
#include "battle/towers/GrenadeLauncher.h"
#include "battle/towers/IceTower.h"
#include "battle/towers/LaserTower.h"
#include "battle/towers/MachineGunTower.h"
#include "battle/towers/MortarTower.h"
#include "battle/towers/SingleRocketTower.h"
#include "battle/towers/TeslaTower.h"
#include "engine/Object.h"

#include <functional>
#include <map>

namespace varnok {

namespace {
template <class T>
TowerBehaviour* Add(engine::Object* root) {
    return root->AddComponent<T>();
}

// Built on the first call and kept afterwards, so later calls pay only for the search.
const std::map<std::string, std::function<TowerBehaviour*(engine::Object*)>>& Kinds() {
    // By class name, as a building template names it.
    static const std::map<std::string, std::function<TowerBehaviour*(engine::Object*)>> kinds{
        {"MachineGunTower", Add<MachineGunTower>},     {"CatapultTower", Add<CatapultTower>},
        {"DoubleRocketTower", Add<DoubleRocketTower>}, {"SingleRocketTower", Add<SingleRocketTower>},
        {"MortarTower", Add<MortarTower>},             {"GrenadeLauncher", Add<GrenadeLauncher>},
        {"FlameThrower", Add<FlameThrower>},           {"LaserTower", Add<LaserTower>},
        {"IceTower", Add<IceTower>},                   {"TeslaTower", Add<TeslaTower>},
        {"BaseBuildingTower", Add<BaseBuildingTower>},
    };
    return kinds;
}
} // namespace

// The match is exact: "LaserTower" adds a component, while "laserTower" gives null and leaves root
// untouched. For a known name root must not be null.
TowerBehaviour* TowerKinds::AddTo(engine::Object* root, const std::string& towerClass) {
    auto it = Kinds().find(towerClass);
    return it == Kinds().end() ? nullptr : it->second(root);
}

} // namespace varnok
