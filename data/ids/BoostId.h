/*
 * Gives boosts an id type of their own over text, with a fixed set of named values. One list macro
 * feeds both the declarations inside the class and the definitions after it, so a boost is added
 * in a single place.
 */
#pragma once

#include "data/ids/NamedIdValues.h"
#include "data/ids/StringId.h"

#include <string>
#include <vector>

// In an entry, X is the macro to apply, T is passed through to it, and the identifier and its text
// follow. The backslash joins the lines into one definition, so a new last entry needs one added
// to the line before it.
#define VARNOK_BOOST_IDS(X, T)                                                                                   \
    X(T, BoostAllTowersDamageBy1, "BoostAllTowersDamageBy1")                                                     \
    X(T, BoostCatapultTowersDamageBy1, "BoostCatapultTowersDamageBy1")                                           \
    X(T, BoostMortarTowersDamageBy1, "BoostMortarTowersDamageBy1")                                               \
    X(T, BoostMachineGunTowersDamageBy1, "BoostMachineGunTowersDamageBy1")                                       \
    X(T, BoostFlameThrowersDamageBy1, "BoostFlameThrowersDamageBy1")                                             \
    X(T, BoostGrenadeLaunchersDamageBy1, "BoostGrenadeLaunchersDamageBy1")                                       \
    X(T, BoostIceTowersDamageBy1, "BoostIceTowersDamageBy1")                                                     \
    X(T, BoostLaserTowersDamageBy1, "BoostLaserTowersDamageBy1")                                                 \
    X(T, BoostTeslaTowersDamageBy1, "BoostTeslaTowersDamageBy1")                                                 \
    X(T, BoostMissileTowersDamageBy1, "BoostMissileTowersDamageBy1")                                             \
    X(T, RepairBaseBy100HpBoost, "RepairBaseBy100HpBoost")                                                       \
    X(T, BaseHp100IncreaseBoost, "BaseHp100IncreaseBoost")

namespace varnok {

// The base is instantiated with BoostId itself, which makes it a different type from the base of
// CardId, even where both lists hold the same text.
class BoostId : public StringId<BoostId> {
public:
    using StringId::StringId;
    using ValueEqualityComparer = StringIdComparer<BoostId>;
    static constexpr ValueEqualityComparer ValueComparer{};
    VARNOK_ID_NAMED_VALUES(BoostId, VARNOK_BOOST_IDS, GetAllBoostIds)
};

VARNOK_ID_DEFINITIONS(BoostId, VARNOK_BOOST_IDS, GetAllBoostIds)

} // namespace varnok
