/*
 * Expands one list of perk names into constant ids, their table and a function returning their
 * texts, and adds a test for the placeholder id. The placeholder is an ordinary row of the list,
 * so it goes through the same declaration, definition and table steps as the real perks. Code that
 * walks All() therefore meets it first and has to pass it over with IsInvalid when it wants real
 * perks only.
 */
#pragma once

#include "data/ids/NamedIdValues.h"
#include "data/ids/StringId.h"

#include <string>
#include <vector>

// The list gives 37 ids in table order, with Invalid at index 0. Three groups of nine levels
// follow, so TowerAttackDamage4 is at 9 + 4 = 13 and TowerAttackRange4 at 18 + 4 = 22. After them
// the groups are shorter: MonsterCoinDrop and CriticalChance stop at level 3, and the card perks
// have no level number. A level is part of the name and text only; nothing here links one level to
// the next.
#define VARNOK_PERK_IDS(X, T)                                                                                    \
    X(T, Invalid, "Invalid")                                                                                     \
    X(T, BaseBuildingHealth1, "BaseBuildingHealth1")                                                             \
    X(T, BaseBuildingHealth2, "BaseBuildingHealth2")                                                             \
    X(T, BaseBuildingHealth3, "BaseBuildingHealth3")                                                             \
    X(T, BaseBuildingHealth4, "BaseBuildingHealth4")                                                             \
    X(T, BaseBuildingHealth5, "BaseBuildingHealth5")                                                             \
    X(T, BaseBuildingHealth6, "BaseBuildingHealth6")                                                             \
    X(T, BaseBuildingHealth7, "BaseBuildingHealth7")                                                             \
    X(T, BaseBuildingHealth8, "BaseBuildingHealth8")                                                             \
    X(T, BaseBuildingHealth9, "BaseBuildingHealth9")                                                             \
    X(T, TowerAttackDamage1, "TowerAttackDamage1")                                                               \
    X(T, TowerAttackDamage2, "TowerAttackDamage2")                                                               \
    X(T, TowerAttackDamage3, "TowerAttackDamage3")                                                               \
    X(T, TowerAttackDamage4, "TowerAttackDamage4")                                                               \
    X(T, TowerAttackDamage5, "TowerAttackDamage5")                                                               \
    X(T, TowerAttackDamage6, "TowerAttackDamage6")                                                               \
    X(T, TowerAttackDamage7, "TowerAttackDamage7")                                                               \
    X(T, TowerAttackDamage8, "TowerAttackDamage8")                                                               \
    X(T, TowerAttackDamage9, "TowerAttackDamage9")                                                               \
    X(T, TowerAttackRange1, "TowerAttackRange1")                                                                 \
    X(T, TowerAttackRange2, "TowerAttackRange2")                                                                 \
    X(T, TowerAttackRange3, "TowerAttackRange3")                                                                 \
    X(T, TowerAttackRange4, "TowerAttackRange4")                                                                 \
    X(T, TowerAttackRange5, "TowerAttackRange5")                                                                 \
    X(T, TowerAttackRange6, "TowerAttackRange6")                                                                 \
    X(T, TowerAttackRange7, "TowerAttackRange7")                                                                 \
    X(T, TowerAttackRange8, "TowerAttackRange8")                                                                 \
    X(T, TowerAttackRange9, "TowerAttackRange9")                                                                 \
    X(T, MonsterCoinDrop1, "MonsterCoinDrop1")                                                                   \
    X(T, MonsterCoinDrop2, "MonsterCoinDrop2")                                                                   \
    X(T, MonsterCoinDrop3, "MonsterCoinDrop3")                                                                   \
    X(T, CriticalChance1, "CriticalChance1")                                                                     \
    X(T, CriticalChance2, "CriticalChance2")                                                                     \
    X(T, CriticalChance3, "CriticalChance3")                                                                     \
    X(T, CardFourth, "CardFourth")                                                                               \
    X(T, CardReRoll, "CardReRoll")                                                                               \
    X(T, CardStarter, "CardStarter")

namespace varnok {

// A permanent perk the player can buy.

class PerkId : public StringId<PerkId> {
public:
    using StringId::StringId;
    using ValueEqualityComparer = StringIdComparer<PerkId>;
    // Unlike the perk constants, this is fully defined inside the class, because its type is the
    // comparer and not the unfinished PerkId.
    static constexpr ValueEqualityComparer ValueComparer{};
    // Declares Invalid along with the perks, which is what IsInvalid compares against; removing
    // that row from the list would break the build at IsInvalid. GetAllPerkIds returns the text
    // "Invalid" as its first element.
    VARNOK_ID_NAMED_VALUES(PerkId, VARNOK_PERK_IDS, GetAllPerkIds)
    // The id equals the type's Invalid value.
    bool IsInvalid() const;
};

// Gives the constants their texts. IsInvalid compares with the one constant Invalid and does not
// search the table, so it does not tell whether an id is among the listed perks.
VARNOK_ID_DEFINITIONS(PerkId, VARNOK_PERK_IDS, GetAllPerkIds)

inline bool PerkId::IsInvalid() const { return *this == Invalid; }

} // namespace varnok
