/*
 * Gives placeable buildings a text-based id type whose named values cover towers, the base and
 * path pieces in one flat list. The class passes that list to one macro for its members and the
 * header passes it to another after the class. Nothing in the list marks which kind an entry is.
 */
#pragma once

#include "data/ids/NamedIdValues.h"
#include "data/ids/StringId.h"

#include <string>
#include <vector>

// The identifier and the text are written separately but agree in each entry; keep them so,
// because code uses the first and text data the second. Don't put a line comment inside the list:
// the lines are joined before comments are removed, so it would swallow the entries after it.
#define VARNOK_BUILDING_IDS(X, T)                                                                                \
    X(T, CatapultTower, "CatapultTower")                                                                         \
    X(T, RocketTower, "RocketTower")                                                                             \
    X(T, MortarTower, "MortarTower")                                                                             \
    X(T, MachineGunTower, "MachineGunTower")                                                                     \
    X(T, BaseBuildingTower, "BaseBuildingTower")                                                                 \
    X(T, L1Shaped2X1Path, "L1Shaped2X1Path")                                                                     \
    X(T, L2Shaped2X1Path, "L2Shaped2X1Path")                                                                     \
    X(T, SShaped2X1Path, "SShaped2X1Path")                                                                       \
    X(T, Straight1X1Path, "Straight1X1Path")                                                                     \
    X(T, UShaped2X1Path, "UShaped2X1Path")                                                                       \
    X(T, Turning1X1Path, "Turning1X1Path")                                                                       \
    X(T, GrenadeLauncherTower, "GrenadeLauncherTower")                                                           \
    X(T, FlameThrower, "FlameThrower")                                                                           \
    X(T, LaserTower, "LaserTower")                                                                               \
    X(T, IceTower, "IceTower")                                                                                   \
    X(T, TeslaTower, "TeslaTower")

namespace varnok {

// A placeable building: a tower, the base or a path piece.

class BuildingId : public StringId<BuildingId> {
public:
    using StringId::StringId;
    using ValueEqualityComparer = StringIdComparer<BuildingId>;
    // The comparer is built while BuildingId is still incomplete, so StringIdComparer must not
    // need the finished class in its own definition. Being constexpr, the member is implicitly
    // inline and can sit in a header included by many sources.
    static constexpr ValueEqualityComparer ValueComparer{};
    VARNOK_ID_NAMED_VALUES(BuildingId, VARNOK_BUILDING_IDS, GetAllBuildingIds)
};

VARNOK_ID_DEFINITIONS(BuildingId, VARNOK_BUILDING_IDS, GetAllBuildingIds)

} // namespace varnok
