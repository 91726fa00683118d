/*
 * Expands one list into constant stat ids, their table and a function returning their texts, with
 * a test for the placeholder id. The list mixes stats that name no particular tower, stats for
 * nine tower kinds, and base and coin stats, all as values of one type. Nothing in the type
 * records which group an id belongs to or which tower it names; that shows only in the name and
 * text.
 */
#pragma once

#include "data/ids/NamedIdValues.h"
#include "data/ids/StringId.h"

#include <string>
#include <vector>

// The 45 rows are Invalid, five general stats, nine towers with four stats each, and three base
// and coin stats. The order inside a group is not uniform: the general rows go damage, range,
// speed, while the tower rows go damage, speed, range. So TowerAttackRange at index 2 is one after
// its damage row, but MGTowerAttackRange at index 8 is two after its damage row at 6, and an
// offset taken from one group does not fit the other. Names vary too: the mortar, catapult,
// grenade launcher and flame thrower rows leave out "Tower", so a stat name cannot be assembled
// from a tower name by one pattern.
#define VARNOK_STAT_IDS(X, T)                                                                                    \
    X(T, Invalid, "Invalid")                                                                                     \
    X(T, TowerAttackDamage, "TowerAttackDamage")                                                                 \
    X(T, TowerAttackRange, "TowerAttackRange")                                                                   \
    X(T, TowerAttackSpeed, "TowerAttackSpeed")                                                                   \
    X(T, TowerBlastRadius, "TowerBlastRadius")                                                                   \
    X(T, CriticalChance, "CriticalChance")                                                                       \
    X(T, MGTowerAttackDamage, "MGTurretAttackDamage")                                                            \
    X(T, MGTowerAttackSpeed, "MGTurretAttackSpeed")                                                              \
    X(T, MGTowerAttackRange, "MGTurretAttackRange")                                                              \
    X(T, MGTowerBlastRadius, "MGTowerBlastRadius")                                                               \
    X(T, RocketTowerAttackDamage, "RocketTowerAttackDamage")                                                     \
    X(T, RocketTowerAttackSpeed, "RocketTowerAttackSpeed")                                                       \
    X(T, RocketTowerAttackRange, "RocketTowerAttackRange")                                                       \
    X(T, RocketTowerBlastRadius, "RocketTowerBlastRadius")                                                       \
    X(T, MortarAttackDamage, "MortarAttackDamage")                                                               \
    X(T, MortarAttackSpeed, "MortarAttackSpeed")                                                                 \
    X(T, MortarAttackRange, "MortarAttackRange")                                                                 \
    X(T, MortarBlastRadius, "MortarBlastRadius")                                                                 \
    X(T, CatapultAttackDamage, "CatapultAttackDamage")                                                           \
    X(T, CatapultAttackSpeed, "CatapultAttackSpeed")                                                             \
    X(T, CatapultAttackRange, "CatapultAttackRange")                                                             \
    X(T, CatapultBlastRadius, "CatapultBlastRadius")                                                             \
    X(T, GrenadeLauncherAttackDamage, "GrenadeLauncherAttackDamage")                                             \
    X(T, GrenadeLauncherAttackSpeed, "GrenadeLauncherAttackSpeed")                                               \
    X(T, GrenadeLauncherAttackRange, "GrenadeLauncherAttackRange")                                               \
    X(T, GrenadeLauncherBlastRadius, "GrenadeLauncherBlastRadius")                                               \
    X(T, FlameThrowerAttackDamage, "FlameThrowerAttackDamage")                                                   \
    X(T, FlameThrowerAttackSpeed, "FlameThrowerAttackSpeed")                                                     \
    X(T, FlameThrowerAttackRange, "FlameThrowerAttackRange")                                                     \
    X(T, FlameThrowerBlastRadius, "FlameThrowerBlastRadius")                                                     \
    X(T, LaserTowerAttackDamage, "LaserTowerAttackDamage")                                                       \
    X(T, LaserTowerAttackSpeed, "LaserTowerAttackSpeed")                                                         \
    X(T, LaserTowerAttackRange, "LaserTowerAttackRange")                                                         \
    X(T, LaserTowerBlastRadius, "LaserTowerBlastRadius")                                                         \
    X(T, IceTowerAttackDamage, "IceTowerAttackDamage")                                                           \
    X(T, IceTowerAttackSpeed, "IceTowerAttackSpeed")                                                             \
    X(T, IceTowerAttackRange, "IceTowerAttackRange")                                                             \
    X(T, IceTowerBlastRadius, "IceTowerBlastRadius")                                                             \
    X(T, TeslaTowerAttackDamage, "TeslaTowerAttackDamage")                                                       \
    X(T, TeslaTowerAttackSpeed, "TeslaTowerAttackSpeed")                                                         \
    X(T, TeslaTowerAttackRange, "TeslaTowerAttackRange")                                                         \
    X(T, TeslaTowerBlastRadius, "TeslaTowerBlastRadius")                                                         \
    X(T, BaseBuildingHealth, "BaseBuildingHealth")                                                               \
    X(T, BaseBuildingHealthPercentage, "BaseBuildingHealthPercentage")                                           \
    X(T, MonsterCoinDrop, "MonsterCoinDrop")

namespace varnok {

// A tower, base or battle stat. The three machine-gun damage, speed and range members store
// "MGTurret..." texts, which saves and configuration hold.

class StatId : public StringId<StatId> {
public:
    using StringId::StringId;
    using ValueEqualityComparer = StringIdComparer<StatId>;
    // Its type does not depend on the size of StatId, so it can be created here, while the
    // constants below have to wait until the class is complete.
    static constexpr ValueEqualityComparer ValueComparer{};
    // Only the member names matter in this expansion; the texts come in with the definitions. Code
    // that uses MGTowerAttackDamage therefore compiles the same whatever text its row holds, and a
    // changed text shows only at run time, where ids are matched with stored data.
    VARNOK_ID_NAMED_VALUES(StatId, VARNOK_STAT_IDS, GetAllStatIds)
    // The id equals the type's Invalid value.
    bool IsInvalid() const;
};

// Here the texts reach the constants: MGTowerAttackSpeed is built from "MGTurretAttackSpeed", and
// that is the string GetAllStatIds returns for it, at index 7. The returned list starts with
// "Invalid", so a caller that shows or checks stats has to skip the first element. The expansion
// supplies its own semicolons and function bodies, which is why none follows the call.
VARNOK_ID_DEFINITIONS(StatId, VARNOK_STAT_IDS, GetAllStatIds)

inline bool StatId::IsInvalid() const { return *this == Invalid; }

} // namespace varnok
