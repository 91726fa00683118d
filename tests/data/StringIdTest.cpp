/*
 * Pins the behaviour of ids that wrap a text. The first part covers the concrete id types: their
 * fixed lists, stored texts, equality, hashing and JSON form. The second part derives two small
 * types from GameId and compares them through base pointers, where the concrete type and null
 * pointers come into play. Throughout, an id without text is distinct from an id with empty text,
 * and comparison and hashing work on the stored text, not on the C++ member name.
 */
#include "data/ids/BoostId.h"
#include "data/ids/BuildingId.h"
#include "data/ids/CardId.h"
#include "data/ids/EnemyId.h"
#include "data/ids/GameId.h"
#include "data/ids/ItemId.h"
#include "data/ids/PerkId.h"
#include "data/ids/ResourceType.h"
#include "data/ids/SkillId.h"
#include "data/ids/StatId.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <concepts>
#include <set>
#include <unordered_map>
#include <unordered_set>

using namespace varnok;
using Json = nlohmann::ordered_json;

namespace {

// Kinds never meet by text: no comparison, no conversion, no implicit construction.
static_assert(!std::equality_comparable_with<ItemId, BuildingId>);
static_assert(!std::equality_comparable_with<CardId, BoostId>);
static_assert(!std::is_convertible_v<ItemId, BuildingId>);
// A plain text has to be turned into an id explicitly, so a string passed where an id is expected
// does not compile.
static_assert(!std::is_convertible_v<std::string, ItemId>);
// The way out is implicit. The stored-text cases below rely on it when they initialise a
// std::string from an id.
static_assert(std::is_convertible_v<ItemId, std::string>);

// The expected shape of one type's list. The count and the two ends catch a value added, dropped
// or moved at either end without repeating long lists.
struct Table {
    const char* type;
    std::vector<std::string> texts;
    size_t count;
    const char* first;
    const char* last;
};

TEST(StringIdTest, EachTypeListsItsNamedValuesInDeclarationOrderWithoutRepeats) {
    const std::vector<Table> tables = {
        {"CardId", CardId::GetAllCardIds(), 27, "BuildMachineGunTower", "BaseHp100IncreaseBoost"},
        {"ResourceType", ResourceType::GetAllResourceTypes(), 3, "Coin", "Energy"},
        {"StatId", StatId::GetAllStatIds(), 45, "Invalid", "MonsterCoinDrop"},
        {"SkillId", SkillId::GetAllSkillIds(), 2, "RainLightningStrikesOnArea", "RainFireballOnArea"},
        {"PerkId", PerkId::GetAllPerkIds(), 37, "Invalid", "CardStarter"},
        {"ItemId", ItemId::GetAllItemIds(), 95, "CatapultTowerT1", "GemPack30"},
        {"EnemyId", EnemyId::GetAllEnemyIds(), 23, "Bloom", "WolfPup"},
        {"BuildingId", BuildingId::GetAllBuildingIds(), 16, "CatapultTower", "TeslaTower"},
        {"BoostId", BoostId::GetAllBoostIds(), 12, "BoostAllTowersDamageBy1", "BaseHp100IncreaseBoost"},
    };
    for (const Table& t : tables) {
        SCOPED_TRACE(t.type);
        // An assertion and not an expectation, because front and back on an empty list would be
        // undefined behaviour.
        ASSERT_EQ(t.texts.size(), t.count);
        EXPECT_EQ(t.texts.front(), t.first);
        EXPECT_EQ(t.texts.back(), t.last);
        // A set drops repeats, so a smaller size means that two members share a text.
        EXPECT_EQ(std::set<std::string>(t.texts.begin(), t.texts.end()).size(), t.count) << "a text is listed twice";
    }
    EXPECT_EQ(ResourceType::GetAllResourceTypes(), (std::vector<std::string>{"Coin", "Gem", "Energy"}));
}

// The stored text is what equality and JSON use, so renaming a member must leave it alone. Some
// texts differ from their member, such as CoinPack1 for ShopCoinPack1, and others are listed
// because they match in spite of similar exceptions.
TEST(StringIdTest, StoredTextsThatDifferFromTheMemberNames) {
    struct Case {
        std::string stored;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {StatId::MGTowerAttackDamage, "MGTurretAttackDamage"},
        {StatId::MGTowerAttackSpeed, "MGTurretAttackSpeed"},
        {StatId::MGTowerAttackRange, "MGTurretAttackRange"},
        {StatId::MGTowerBlastRadius, "MGTowerBlastRadius"},
        {ItemId::ShopCoinPack1, "CoinPack1"},
        {ItemId::ShopCoinPack6, "CoinPack6"},
        {ItemId::ShopGemPack3, "GemPack3"},
        {ItemId::ShopGemPack6, "GemPack6"},
        {ItemId::FlameThrowerTowerT1Shop, "FlameThrowerTowerT1Shop"},
        {BuildingId::FlameThrower, "FlameThrower"},
        {CardId::BoostGrenadeLauncherTowersDamageBy1, "BoostGrenadeLauncherTowersDamageBy1"},
        {BoostId::BoostGrenadeLaunchersDamageBy1, "BoostGrenadeLaunchersDamageBy1"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.stored, c.expected);

    EXPECT_EQ(StatId::MGTowerAttackDamage, StatId("MGTurretAttackDamage"));
    // The member's own name is not an accepted alias for the stored text.
    EXPECT_NE(StatId::MGTowerAttackDamage, StatId("MGTowerAttackDamage"));
    EXPECT_NE(ItemId::ShopGemPack3, ItemId::GemPack30);
    // The item table's block of tower items: nine kinds of six, in the kind order.
    const auto items = ItemId::GetAllItemIds();
    // Nine kinds of six fill the indices 0 to 53. Index 5 closes the first kind, 6 opens the
    // second, 53 closes the ninth and 54 is the first item after the block.
    EXPECT_EQ(items[5], "CatapultTowerFragment");
    EXPECT_EQ(items[6], "RocketTowerT1");
    EXPECT_EQ(items[53], "TeslaTowerFragment");
    EXPECT_EQ(items[54], "RewardedEnergyPack");
}

TEST(StringIdTest, EqualityIsOrdinalAndCaseSensitiveAndTellsNoTextFromAnEmptyOne) {
    struct Case {
        ResourceType a, b;
        bool equal;
    };
    // The cast in the last row selects the const char* constructor, where a null pointer yields an
    // id without text, equal to a default one.
    const std::vector<Case> cases = {
        {ResourceType::Coin, ResourceType("Coin"), true},
        {ResourceType::Coin, ResourceType("coin"), false},
        {ResourceType::Coin, ResourceType("Coin "), false},
        {ResourceType(), ResourceType(), true},
        {ResourceType(), ResourceType(""), false},
        {ResourceType(""), ResourceType(""), true},
        {ResourceType(static_cast<const char*>(nullptr)), ResourceType(), true},
    };
    for (const Case& c : cases) {
        // Names the missing text, so that a failure message tells it from an empty one.
        SCOPED_TRACE(c.a.Value().value_or("<none>") + " vs " + c.b.Value().value_or("<none>"));
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
        // Equals is checked from both sides, and together with the operators, so that the ways to
        // compare cannot drift apart.
        EXPECT_EQ(c.a.Equals(c.b), c.equal);
        EXPECT_EQ(c.b.Equals(c.a), c.equal);
    }
}

TEST(StringIdTest, ADefaultIdHasNoTextHashesToZeroAndConvertsToTheEmptyText) {
    const ItemId none;
    EXPECT_TRUE(none.IsNull());
    EXPECT_FALSE(none.Value().has_value());
    EXPECT_EQ(none.GetHashCode(), 0u);
    EXPECT_EQ(ItemId::ValueComparer.GetHashCode(none), 0u);
    // Conversion to text loses the difference between no text and empty text; the ids themselves
    // still differ. Code that must tell them apart has to use IsNull or Value.
    EXPECT_EQ(std::string(none), "");
    EXPECT_EQ(none.ToString(), "");
    EXPECT_NE(ItemId(""), none);
}

TEST(StringIdTest, HashingFollowsTheTextSoIdsKeyHashTables) {
    // The hash is exactly that of the text, so equal ids built separately land in the same bucket.
    EXPECT_EQ(EnemyId::Wolf.GetHashCode(), std::hash<std::string>{}("Wolf"));
    EXPECT_EQ(EnemyId("Wolf").GetHashCode(), EnemyId::Wolf.GetHashCode());
    EXPECT_EQ(EnemyId::ValueComparer.GetHashCode(EnemyId::Wolf), EnemyId::Wolf.GetHashCode());
    EXPECT_TRUE(EnemyId::ValueComparer.Equals(EnemyId::Wolf, EnemyId("Wolf")));
    EXPECT_FALSE(EnemyId::ValueComparer.Equals(EnemyId::Wolf, EnemyId::WolfPup));

    // One comparer type serves as both the hasher and the key equality; the set below uses
    // std::hash and the == operator instead.
    std::unordered_map<ItemId, int, ItemId::ValueEqualityComparer, ItemId::ValueEqualityComparer> byComparer;
    std::unordered_set<ItemId> byStdHash;
    for (const ItemId& id : ItemId::All()) {
        byComparer[id] = 1;
        byStdHash.insert(id);
    }
    // Finds the existing key and raises its 1 to 2, so the map stays at 95 entries. A new key
    // would make it 96.
    byComparer[ItemId("CoinPack1")] += 1; // the same key as ShopCoinPack1
    EXPECT_EQ(byComparer.size(), 95u);
    EXPECT_EQ(byComparer.at(ItemId::ShopCoinPack1), 2);
    EXPECT_TRUE(byStdHash.count(ItemId("GemPack30")));
    EXPECT_FALSE(byStdHash.count(ItemId("ShopCoinPack1")));
}

TEST(StringIdTest, OnlyInvalidIsInvalid) {
    EXPECT_TRUE(StatId::Invalid.IsInvalid());
    EXPECT_TRUE(StatId("Invalid").IsInvalid());
    // The check is case-sensitive, and an id without text does not count as invalid. Callers that
    // want to exclude both must test both.
    EXPECT_FALSE(StatId("invalid").IsInvalid());
    EXPECT_FALSE(StatId().IsInvalid());
    EXPECT_FALSE(StatId::TowerAttackDamage.IsInvalid());
    EXPECT_TRUE(PerkId::Invalid.IsInvalid());
    EXPECT_FALSE(PerkId::CardStarter.IsInvalid());
}

TEST(StringIdTest, JsonFormIsOneValueMember) {
    EXPECT_EQ(Json(StatId::Invalid).dump(), R"({"value":"Invalid"})");
    EXPECT_EQ(Json(PerkId::CardFourth).dump(), R"({"value":"CardFourth"})");
    EXPECT_EQ(Json(StatId::MGTowerAttackRange).dump(), R"({"value":"MGTurretAttackRange"})");
    // A missing text is written as null, not as an empty string, so it survives being written and
    // read back.
    EXPECT_EQ(Json(ItemId()).dump(), R"({"value":null})");

    struct Case {
        const char* text;
        std::optional<std::string> value;
    };
    // Reading ignores other members and takes the last of two equal keys. A missing member, a null
    // member and a null document all give no text, while an empty string stays an empty string.
    const std::vector<Case> cases = {
        {R"({"value":"CardStarter"})", "CardStarter"},
        {R"({"other":1,"value":"CardReRoll"})", "CardReRoll"},
        {R"({"value":"CardFourth","value":"CardStarter"})", "CardStarter"},
        {R"({})", std::nullopt},
        {R"({"value":null})", std::nullopt},
        {R"(null)", std::nullopt},
        {R"({"value":""})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Compares the optional and not the converted text, which would be empty in both cases.
        EXPECT_EQ(Json::parse(c.text).get<PerkId>().Value(), c.value);
    }
    EXPECT_EQ(Json::parse(R"({"value":"CardStarter"})").get<PerkId>(), PerkId::CardStarter);
    // A number, a nested object, a bare string and an array are refused: a value that is present
    // must be a string or null, inside an object.
    for (const char* bad : {R"({"value":5})", R"({"value":{"value":"x"}})", R"("CardStarter")", R"([1])"}) {
        EXPECT_THROW(Json::parse(bad).get<PerkId>(), JsonFormatError) << bad;
    }
}

// A type with two named values. NamedValues returns pointers to the static constants, so nobody
// may delete them, and its order is the order of GetAllIds.
class ProductId : public GameId {
public:
    using GameId::GameId;
    static const ProductId StarterPack;
    static const ProductId GemPack1;

protected:
    std::vector<const GameId*> NamedValues() const override { return {&StarterPack, &GemPack1}; }
};
// Defined outside the class because the type is still incomplete inside its own body.
const ProductId ProductId::StarterPack{"starter_pack"};
const ProductId ProductId::GemPack1{"gem_pack_1"};

// Leaves NamedValues as inherited, which makes its list of ids empty.
class OtherId : public GameId {
public:
    using GameId::GameId;
};

TEST(GameIdTest, TextEqualityIgnoresTheConcreteTypeWhileObjectEqualityAndTheComparerDoNot) {
    const ProductId product("gem_pack_1");
    const OtherId other("gem_pack_1");
    // Equals on a base pointer looks at the text alone. EqualsObject, the comparer and AreEqual
    // also require the same concrete type, so ids of different kinds can be told apart in shared
    // containers that use the comparer.
    EXPECT_TRUE(product.Equals(&other));
    EXPECT_FALSE(product.EqualsObject(&other));
    EXPECT_FALSE(GameId::ValueComparer.Equals(&product, &other));
    EXPECT_FALSE(GameId::AreEqual(&product, &other));
    EXPECT_FALSE(product == other);

    // Two separate objects of the same type and text are equal; identity of the object is not
    // required.
    EXPECT_TRUE(product.EqualsObject(&ProductId::GemPack1));
    EXPECT_TRUE(GameId::ValueComparer.Equals(&product, &ProductId::GemPack1));
    EXPECT_TRUE(product == ProductId::GemPack1);
    EXPECT_FALSE(ProductId("Gem_pack_1") == ProductId::GemPack1);
}

TEST(GameIdTest, AbsentIdsAndIdsWithoutText) {
    const ProductId product("starter_pack");
    const ProductId noText(std::nullopt);
    EXPECT_FALSE(product.Equals(nullptr));
    EXPECT_FALSE(product.EqualsObject(nullptr));
    EXPECT_TRUE(product.Equals(&product));
    // Two null pointers are equal and a null never equals an id, whichever side it is on.
    EXPECT_TRUE(GameId::AreEqual(nullptr, nullptr));
    EXPECT_FALSE(GameId::AreEqual(nullptr, &product));
    EXPECT_FALSE(GameId::AreEqual(&product, nullptr));
    EXPECT_TRUE(GameId::ValueComparer.Equals(nullptr, nullptr));
    EXPECT_FALSE(GameId::ValueComparer.Equals(&product, nullptr));
    // A null pointer and an id without text both hash to 0 instead of failing.
    EXPECT_EQ(GameId::ValueComparer.GetHashCode(nullptr), 0u);
    EXPECT_EQ(GameId::ValueComparer.GetHashCode(&noText), 0u);
    EXPECT_EQ(GameId::ValueComparer.GetHashCode(&product), std::hash<std::string>{}("starter_pack"));
    // Returns an optional, so an absent id gives no text and not an empty one.
    EXPECT_EQ(GameId::ToString(nullptr), std::nullopt);
    EXPECT_EQ(GameId::ToString(&product), "starter_pack");
    const ProductId alsoNoText(std::nullopt);
    EXPECT_TRUE(noText.EqualsObject(&alsoNoText));
}

TEST(GameIdTest, AllIdsAreThoseOfTheConcreteType) {
    // The list belongs to the type, so the object's own text does not matter and need not be one
    // of the named values.
    EXPECT_EQ(ProductId("anything").GetAllIds(), (std::vector<std::string>{"starter_pack", "gem_pack_1"}));
    EXPECT_TRUE(OtherId("x").GetAllIds().empty());
}

} // namespace
