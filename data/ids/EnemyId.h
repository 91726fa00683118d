/*
 * Gives enemies a text-based id type and names the known ones. These ids tie the level data
 * together: a wave's spawn elements carry one to say what comes out, and a world's difficulty
 * curves carry one to say whom they scale. A single list supplies both the members of the class
 * and their definitions.
 */
#pragma once

#include "data/ids/NamedIdValues.h"
#include "data/ids/StringId.h"

#include <string>
#include <vector>

// Entries are sorted by character code, capitals before small letters, which is why "SnakeNaga"
// stands before "Snakelet" and "SunFloraPixie" before "SunflowerFairy". The practice, target and
// training dummies are ordinary entries, so code that goes through all the ids has to expect them.
#define VARNOK_ENEMY_IDS(X, T)                                                                                   \
    X(T, Bloom, "Bloom")                                                                                         \
    X(T, Blossom, "Blossom")                                                                                     \
    X(T, Bomb, "Bomb")                                                                                           \
    X(T, Bud, "Bud")                                                                                             \
    X(T, DragonFire, "DragonFire")                                                                               \
    X(T, DragonInferno, "DragonInferno")                                                                         \
    X(T, HermitKing, "HermitKing")                                                                               \
    X(T, PoisonBomb, "PoisonBomb")                                                                               \
    X(T, PracticeDummy, "PracticeDummy")                                                                         \
    X(T, Shell, "Shell")                                                                                         \
    X(T, Snake, "Snake")                                                                                         \
    X(T, SnakeNaga, "SnakeNaga")                                                                                 \
    X(T, Snakelet, "Snakelet")                                                                                   \
    X(T, SnowBomb, "SnowBomb")                                                                                   \
    X(T, Spike, "Spike")                                                                                         \
    X(T, SunBlossom, "SunBlossom")                                                                               \
    X(T, SunFloraPixie, "SunFloraPixie")                                                                         \
    X(T, SunflowerFairy, "SunflowerFairy")                                                                       \
    X(T, TargetDummy, "TargetDummy")                                                                             \
    X(T, TrainingDummy, "TrainingDummy")                                                                         \
    X(T, Werewolf, "Werewolf")                                                                                   \
    X(T, Wolf, "Wolf")                                                                                           \
    X(T, WolfPup, "WolfPup")

namespace varnok {

// A distinct class keeps an enemy id from being mixed up with another kind of id in a signature.
// The inherited constructors let it be made in the ways StringId allows, without repeating them
// here.
class EnemyId : public StringId<EnemyId> {
public:
    using StringId::StringId;
    using ValueEqualityComparer = StringIdComparer<EnemyId>;
    // One shared constant, so code that needs a comparer object can use this one instead of making
    // its own.
    static constexpr ValueEqualityComparer ValueComparer{};
    VARNOK_ID_NAMED_VALUES(EnemyId, VARNOK_ENEMY_IDS, GetAllEnemyIds)
};

// Stands after the closing brace because a class is incomplete inside its own body, and a static
// member of the class's own type can't be initialised there.
VARNOK_ID_DEFINITIONS(EnemyId, VARNOK_ENEMY_IDS, GetAllEnemyIds)

} // namespace varnok
