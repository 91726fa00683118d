/*
 * Gives battle cards a text-based id type and names the known cards. The list falls into two runs:
 * cards that build something, then cards that boost or repair. It is expanded twice, for the
 * members of the class and for the definitions that follow. Card ids are separate from building
 * and boost ids, even where the words look alike.
 */
#pragma once

#include "data/ids/NamedIdValues.h"
#include "data/ids/StringId.h"

#include <string>
#include <vector>

// Don't derive a building or boost id by editing a card's text. Dropping "Build" turns
// "BuildLaserTower" into the building "LaserTower", but "BuildGrenadeLauncher" would give
// "GrenadeLauncher", where the building is "GrenadeLauncherTower", and "BuildMissileTower" has
// "RocketTower" as the nearest building name. Among the boosts, the card
// "BoostGrenadeLauncherTowersDamageBy1" differs from the boost "BoostGrenadeLaunchersDamageBy1",
// while the other boost cards have the same text as their boost ids.
#define VARNOK_CARD_IDS(X, T)                                                                                  \
    X(T, BuildMachineGunTower, "BuildMachineGunTower")                                                         \
    X(T, BuildCatapultTower, "BuildCatapultTower")                                                             \
    X(T, BuildMortarTower, "BuildMortarTower")                                                                 \
    X(T, BuildMissileTower, "BuildMissileTower")                                                               \
    X(T, BuildL1Shaped2X1Path, "BuildL1Shaped2X1Path")                                                         \
    X(T, BuildL2Shaped2X1Path, "BuildL2Shaped2X1Path")                                                         \
    X(T, BuildSShaped2X1Path, "BuildSShaped2X1Path")                                                           \
    X(T, BuildStraight1X1Path, "BuildStraight1X1Path")                                                         \
    X(T, BuildUShaped2X1Path, "BuildUShaped2X1Path")                                                           \
    X(T, BuildTurning1X1Path, "BuildTurning1X1Path")                                                           \
    X(T, BuildFlameThrower, "BuildFlameThrower")                                                               \
    X(T, BuildGrenadeLauncher, "BuildGrenadeLauncher")                                                         \
    X(T, BuildLaserTower, "BuildLaserTower")                                                                   \
    X(T, BuildIceTower, "BuildIceTower")                                                                       \
    X(T, BuildTeslaTower, "BuildTeslaTower")                                                                   \
    X(T, BoostAllTowersDamageBy1, "BoostAllTowersDamageBy1")                                                   \
    X(T, BoostCatapultTowersDamageBy1, "BoostCatapultTowersDamageBy1")                                         \
    X(T, BoostMortarTowersDamageBy1, "BoostMortarTowersDamageBy1")                                             \
    X(T, BoostMachineGunTowersDamageBy1, "BoostMachineGunTowersDamageBy1")                                     \
    X(T, BoostMissileTowersDamageBy1, "BoostMissileTowersDamageBy1")                                           \
    X(T, BoostFlameThrowersDamageBy1, "BoostFlameThrowersDamageBy1")                                           \
    X(T, BoostGrenadeLauncherTowersDamageBy1, "BoostGrenadeLauncherTowersDamageBy1")                           \
    X(T, BoostIceTowersDamageBy1, "BoostIceTowersDamageBy1")                                                   \
    X(T, BoostLaserTowersDamageBy1, "BoostLaserTowersDamageBy1")                                               \
    X(T, BoostTeslaTowersDamageBy1, "BoostTeslaTowersDamageBy1")                                               \
    X(T, RepairBaseBy100HpBoost, "RepairBaseBy100HpBoost")                                                     \
    X(T, BaseHp100IncreaseBoost, "BaseHp100IncreaseBoost")

namespace varnok {

// A card offered in battle: a building, a path piece or a boost.
class CardId : public StringId<CardId> {
public:
    using StringId::StringId;
    using ValueEqualityComparer = StringIdComparer<CardId>;
    static constexpr ValueEqualityComparer ValueComparer{};
    // The list macro is passed by name, without arguments, so that the receiving macro can supply
    // its own X and T.
    VARNOK_ID_NAMED_VALUES(CardId, VARNOK_CARD_IDS, GetAllCardIds)
};

// Takes the same three arguments as the use inside the class; a change to the list or function
// name must be made in both places.
VARNOK_ID_DEFINITIONS(CardId, VARNOK_CARD_IDS, GetAllCardIds)

} // namespace varnok
