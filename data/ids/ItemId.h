/*
 * Turns one list of member names and stored texts into a typed set of constant ids, with a table
 * of them and a function that returns their texts. The list is expanded three times: as
 * declarations inside the class, as inline definitions after it and as the elements of the table,
 * so a new id needs only one new row. The table is built on the first call of All(), which copies
 * the constants in row order, and GetAllItemIds walks that table. Code refers to an id by its
 * member name, but the id carries the stored text, and in twelve rows the two differ.
 */
#pragma once

#include "data/ids/NamedIdValues.h"
#include "data/ids/StringId.h"

#include <string>
#include <vector>

// Each row hands X the type, the member name and the stored text, and row order becomes table
// order. The first 54 rows are nine towers with six rows each, so RocketTowerT1 sits at index 6
// and RewardedEnergyPack at index 54; a row inserted in between shifts the later ones. The
// backslashes join the rows into one line, so a // comment inside the list would swallow the rows
// after it. A repeated member name fails to compile, but a repeated text does not and would appear
// twice in GetAllItemIds. ShopGemPack3 stores "GemPack3", while GemPack30 stores its own name.
#define VARNOK_ITEM_IDS(X, T)                                                                                    \
    X(T, CatapultTowerT1, "CatapultTowerT1")                                                                     \
    X(T, CatapultTowerT1Shop, "CatapultTowerT1Shop")                                                             \
    X(T, CatapultTowerT2, "CatapultTowerT2")                                                                     \
    X(T, CatapultTowerT3, "CatapultTowerT3")                                                                     \
    X(T, CatapultTowerT4, "CatapultTowerT4")                                                                     \
    X(T, CatapultTowerFragment, "CatapultTowerFragment")                                                         \
    X(T, RocketTowerT1, "RocketTowerT1")                                                                         \
    X(T, RocketTowerT1Shop, "RocketTowerT1Shop")                                                                 \
    X(T, RocketTowerT2, "RocketTowerT2")                                                                         \
    X(T, RocketTowerT3, "RocketTowerT3")                                                                         \
    X(T, RocketTowerT4, "RocketTowerT4")                                                                         \
    X(T, RocketTowerFragment, "RocketTowerFragment")                                                             \
    X(T, MortarTowerT1, "MortarTowerT1")                                                                         \
    X(T, MortarTowerT1Shop, "MortarTowerT1Shop")                                                                 \
    X(T, MortarTowerT2, "MortarTowerT2")                                                                         \
    X(T, MortarTowerT3, "MortarTowerT3")                                                                         \
    X(T, MortarTowerT4, "MortarTowerT4")                                                                         \
    X(T, MortarTowerFragment, "MortarTowerFragment")                                                             \
    X(T, MachineGunTowerT1, "MachineGunTowerT1")                                                                 \
    X(T, MachineGunTowerT1Shop, "MachineGunTowerT1Shop")                                                         \
    X(T, MachineGunTowerT2, "MachineGunTowerT2")                                                                 \
    X(T, MachineGunTowerT3, "MachineGunTowerT3")                                                                 \
    X(T, MachineGunTowerT4, "MachineGunTowerT4")                                                                 \
    X(T, MachineGunTowerFragment, "MachineGunTowerFragment")                                                     \
    X(T, GrenadeLauncherTowerT1, "GrenadeLauncherTowerT1")                                                       \
    X(T, GrenadeLauncherTowerT1Shop, "GrenadeLauncherTowerT1Shop")                                               \
    X(T, GrenadeLauncherTowerT2, "GrenadeLauncherTowerT2")                                                       \
    X(T, GrenadeLauncherTowerT3, "GrenadeLauncherTowerT3")                                                       \
    X(T, GrenadeLauncherTowerT4, "GrenadeLauncherTowerT4")                                                       \
    X(T, GrenadeLauncherTowerFragment, "GrenadeLauncherTowerFragment")                                           \
    X(T, FlameThrowerTowerT1, "FlameThrowerTowerT1")                                                             \
    X(T, FlameThrowerTowerT1Shop, "FlameThrowerTowerT1Shop")                                                     \
    X(T, FlameThrowerTowerT2, "FlameThrowerTowerT2")                                                             \
    X(T, FlameThrowerTowerT3, "FlameThrowerTowerT3")                                                             \
    X(T, FlameThrowerTowerT4, "FlameThrowerTowerT4")                                                             \
    X(T, FlameThrowerTowerFragment, "FlameThrowerTowerFragment")                                                 \
    X(T, LaserTowerT1, "LaserTowerT1")                                                                           \
    X(T, LaserTowerT1Shop, "LaserTowerT1Shop")                                                                   \
    X(T, LaserTowerT2, "LaserTowerT2")                                                                           \
    X(T, LaserTowerT3, "LaserTowerT3")                                                                           \
    X(T, LaserTowerT4, "LaserTowerT4")                                                                           \
    X(T, LaserTowerFragment, "LaserTowerFragment")                                                               \
    X(T, IceTowerT1, "IceTowerT1")                                                                               \
    X(T, IceTowerT1Shop, "IceTowerT1Shop")                                                                       \
    X(T, IceTowerT2, "IceTowerT2")                                                                               \
    X(T, IceTowerT3, "IceTowerT3")                                                                               \
    X(T, IceTowerT4, "IceTowerT4")                                                                               \
    X(T, IceTowerFragment, "IceTowerFragment")                                                                   \
    X(T, TeslaTowerT1, "TeslaTowerT1")                                                                           \
    X(T, TeslaTowerT1Shop, "TeslaTowerT1Shop")                                                                   \
    X(T, TeslaTowerT2, "TeslaTowerT2")                                                                           \
    X(T, TeslaTowerT3, "TeslaTowerT3")                                                                           \
    X(T, TeslaTowerT4, "TeslaTowerT4")                                                                           \
    X(T, TeslaTowerFragment, "TeslaTowerFragment")                                                               \
    X(T, RewardedEnergyPack, "RewardedEnergyPack")                                                               \
    X(T, GemsEnergyPack, "GemsEnergyPack")                                                                       \
    X(T, LegendaryChest, "LegendaryChest")                                                                       \
    X(T, SupplyChest, "SupplyChest")                                                                             \
    X(T, SpecialChest, "SpecialChest")                                                                           \
    X(T, ShopCoinPack1, "CoinPack1")                                                                             \
    X(T, ShopCoinPack2, "CoinPack2")                                                                             \
    X(T, ShopCoinPack3, "CoinPack3")                                                                             \
    X(T, ShopCoinPack4, "CoinPack4")                                                                             \
    X(T, ShopCoinPack5, "CoinPack5")                                                                             \
    X(T, ShopCoinPack6, "CoinPack6")                                                                             \
    X(T, ShopGemPack1, "GemPack1")                                                                               \
    X(T, ShopGemPack2, "GemPack2")                                                                               \
    X(T, ShopGemPack3, "GemPack3")                                                                               \
    X(T, ShopGemPack4, "GemPack4")                                                                               \
    X(T, ShopGemPack5, "GemPack5")                                                                               \
    X(T, ShopGemPack6, "GemPack6")                                                                               \
    X(T, RandomT1TowerItemDropTable, "RandomT1TowerItemDropTable")                                               \
    X(T, RandomT2TowerItemDropTable, "RandomT2TowerItemDropTable")                                               \
    X(T, RandomT2T3T4TowerItemDropTable, "RandomT2T3T4TowerItemDropTable")                                       \
    X(T, RandomTowerFragmentItemDropTable, "RandomTowerFragmentItemDropTable")                                   \
    X(T, RandomTowerFragmentShopItem, "RandomTowerFragmentShopItem")                                             \
    X(T, SilverKey, "SilverKey")                                                                                 \
    X(T, GoldKey, "GoldKey")                                                                                     \
    X(T, ForestWave10Reward, "ForestWave10Reward")                                                               \
    X(T, ForestWave20Reward, "ForestWave20Reward")                                                               \
    X(T, ArcticWave15Reward, "ArcticWave15Reward")                                                               \
    X(T, ArcticWave25Reward, "ArcticWave25Reward")                                                               \
    X(T, ArcticWave35Reward, "ArcticWave35Reward")                                                               \
    X(T, DesertWave10Reward, "DesertWave10Reward")                                                               \
    X(T, DesertWave30Reward, "DesertWave30Reward")                                                               \
    X(T, DesertWave50Reward, "DesertWave50Reward")                                                               \
    X(T, DungeonWave10Reward, "DungeonWave10Reward")                                                             \
    X(T, DungeonWave30Reward, "DungeonWave30Reward")                                                             \
    X(T, DungeonWave50Reward, "DungeonWave50Reward")                                                             \
    X(T, BeginnerPack, "BeginnerPack")                                                                           \
    X(T, ChapterPackForest, "ChapterPackForest")                                                                 \
    X(T, ChapterPackArctic, "ChapterPackArctic")                                                                 \
    X(T, ChapterPackDesert, "ChapterPackDesert")                                                                 \
    X(T, ChapterPackDungeon, "ChapterPackDungeon")                                                               \
    X(T, GemPack30, "GemPack30")

namespace varnok {

// Anything the inventory or the shop holds: tower cards and fragments, chests, keys, packs.
// The shop's coin and gem packs store "CoinPack" and "GemPack" texts.

class ItemId : public StringId<ItemId> {
public:
    using StringId::StringId;
    using ValueEqualityComparer = StringIdComparer<ItemId>;
    // The comparer object is created while ItemId is still an incomplete class, so
    // StringIdComparer<ItemId> has to work without knowing the size of an ItemId; a comparer that
    // held one by value would not compile. Being constexpr, this member is implicitly inline and
    // needs no definition after the class, unlike the named ids. Its value is fixed at compile
    // time, so it is ready even for static initialisers that run before the named ids are set up.
    static constexpr ValueEqualityComparer ValueComparer{};
    // VARNOK_ITEM_IDS is passed without parentheses, so it stays unexpanded until the helper calls
    // it with VARNOK_ID_DECLARE and ItemId. The first row then becomes "static const ItemId
    // CatapultTowerT1;" and its text is dropped. The members can only be declared here, because an
    // ItemId object cannot be created until the class is complete. They are public because the
    // expansion sits under the public label. The last argument names the function that returns the
    // texts and must match the one given to VARNOK_ID_DEFINITIONS below, or that macro would
    // define a member the class never declared.
    VARNOK_ID_NAMED_VALUES(ItemId, VARNOK_ITEM_IDS, GetAllItemIds)
};

// This has to stand after the closing brace, where ItemId is complete, and inside the namespace,
// since the expansion writes ItemId:: without a qualifier. The row for ShopCoinPack1 becomes an
// inline const ItemId built from "CoinPack1"; being inline, it can be defined in every source file
// that includes this header and still be one object. All() copies the constants once, so its first
// call has to come after they are set up, and later calls return the same vector by reference.
// GetAllItemIds builds a new vector of strings on each call, so a caller that needs it often does
// better to keep the result.
VARNOK_ID_DEFINITIONS(ItemId, VARNOK_ITEM_IDS, GetAllItemIds)

} // namespace varnok
