/*
 * Fills configuration tables by hand with small records and checks what the lookups return, which
 * record wins when several match, and how a miss is reported. Lookups across all cards or all
 * items read a joined table, so the tests call BuildAllCards or BuildAllItemsBuffer after filling
 * the arrays and before such lookups. Strict lookups throw, while the Try forms return false, and
 * several checks reuse one output variable to show that a miss also clears it. The random-card
 * test also replaces a shared random source and drops it again.
 */
#include "data/config/ConfigurationSet.h"
#include "data/config/NoDataException.h"
#include "data/ids/GameId.h"
#include "data/ids/TvkInAppPurchaseProductId.h"

#include "support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

using namespace varnok;
using testsupport::MessageOf;

namespace {

WaveSpecification Wave(std::initializer_list<WaveSpawnElement> elements) { return WaveSpecification{elements, false}; }

// Wave number n holds n wolf pups, so a test can tell from the spawn count alone which wave it was
// given. With 0 waves the caller supplies its own.
WorldSpecification World(const std::string& name, LevelType type, int waves) {
    WorldSpecification world(1, name, {});
    world.LevelType = type;
    for (int i = 0; i < waves; ++i) world.WaveSpecifications.push_back(Wave({{EnemyId::WolfPup, i + 1}}));
    return world;
}

// Returns a pointer to the concrete type, so a test can set fields of that type before or after
// the record goes into a table that holds it by its base.
template <class T>
std::shared_ptr<T> Item(const char* id) {
    auto item = std::make_shared<T>();
    item->Id = ItemId(id);
    return item;
}

// The order of tiers comes from where the record is placed in the table, not from anything set
// here.
std::shared_ptr<ItemTierSpecification> Tier(ItemTier tier, int maxLevel) {
    auto record = std::make_shared<ItemTierSpecification>();
    record->Tier = tier;
    record->MaxLevel = maxLevel;
    return record;
}

} // namespace

// Pins the full text of each miss. The wording is not uniform: some say "No entry for", the shop
// and quest tables say "There is no entry for", and one card lookup writes "Building Id" in two
// words. Moving these lookups to one shared format would fail here.
TEST(ConfigurationLookupTest, MissesNameTheKindTheKeyAndTheTable) {
    BuildingConfiguration buildings;
    EnemyConfiguration enemies;
    LevelConfiguration levels;
    CardConfiguration cards;
    BoostConfiguration boosts;
    SkillConfiguration skills;
    ItemConfiguration items;
    ShopConfiguration shop;
    PerkConfiguration perks;
    QuestConfiguration quests;
    UiContentConfiguration ui;
    // The tier table holds two entries, so the lookup of Excellent below misses in a filled table,
    // not merely in an empty one.
    items._tierSpecifications = {Tier(ItemTier::Normal, 10), Tier(ItemTier::Good, 15)};
    // The joined tables are built from empty card and item arrays, so the later misses come from
    // tables that exist but lack the id.
    cards.BuildAllCards();
    items.BuildAllItemsBuffer();
    // The cases capture this id and the configurations by reference, so all of them are declared
    // first and outlive the calls.
    const GameId product("gem_pack_9");

    struct Case {
        std::function<void()> call;
        std::string message;
    };
    // Each call is wrapped so that it runs in the loop below and not while the table is being
    // built. The first two rows expect the same text because both lookups search the placeable
    // buildings.
    const Case cases[] = {
        {[&] { buildings.GetTemplateOf("Forest", BuildingId::IceTower); }, "No entry for BuildingId [IceTower] in [_placeableBuildingSpecifications]"},
        {[&] { buildings.GetPlaceableBuildingType(BuildingId::IceTower); }, "No entry for BuildingId [IceTower] in [_placeableBuildingSpecifications]"},
        {[&] { buildings.GetSpecificationOfTower(BuildingId::TeslaTower); }, "No entry for BuildingId [TeslaTower] in [_towerSpecifications]"},
        {[&] { buildings.GetTowerOfFragment(ItemId::IceTowerFragment); }, "No entry found for IceTowerFragment in _towerSpecifications"},
        {[&] { enemies.GetEnemySpecification(EnemyId::Werewolf); }, "No entry for EnemyId [Werewolf] in [_enemySpecifications]"},
        {[&] { levels.GetWorldSpecification("Atlantis"); }, "No entry for WorldName [Atlantis] in [_worldSpecifications]"},
        {[&] { levels.GetTutorialLevel(); }, "No tutorial level specified in LevelConfiguration"},
        {[&] { cards.GetSpecificationOfType(CardType::Boost); }, "No entry for type [Boost] in [_typeSpecifications]"},
        {[&] { cards.GetBuildingIdOfCard(CardId::BuildIceTower); }, "No entry for CardId [BuildIceTower] in [_buildingCardSpecifications]"},
        {[&] { cards.GetBoostIdOfCard(CardId::BuildIceTower); }, "No entry for CardId [BuildIceTower] in [_boostCardSpecifications]"},
        {[&] { cards.GetCardSpecification(CardId::BuildIceTower); }, "No entry for CardId [BuildIceTower] in [_allCards]"},
        {[&] { cards.GetCardIdOfTower(BuildingId::IceTower); }, "No entry for Building Id [IceTower] in [_buildingCardSpecifications]"},
        {[&] { boosts.GetProvidedStatsBy(BoostId::BoostIceTowersDamageBy1); }, "No entry for BoostId [BoostIceTowersDamageBy1] in [_boostSpecifications]"},
        {[&] { skills.GetSpecificationOf(SkillId::RainFireballOnArea); }, "No entry for SkillId [RainFireballOnArea] in [_skillSpecifications]"},
        {[&] { skills.GetTemplateOf(SkillId::RainFireballOnArea); }, "No entry for SkillId [RainFireballOnArea] in [_skillSpecifications]"},
        {[&] { items.GetShopItemSpecification(ItemId::LegendaryChest); }, "No entry for ItemId [LegendaryChest] in [_shopItems]"},
        {[&] { items.GetContainerSpecification(ItemId::ForestWave10Reward); }, "No entry for ItemId [ForestWave10Reward] in [_containers]"},
        {[&] { items.GetDropTableSpecification(ItemId::RandomT1TowerItemDropTable); },
         "No entry for ItemId [RandomT1TowerItemDropTable] in [_dropTables]"},
        {[&] { items.GetItemIdOfIapProductWithProductId(product); }, "No entry for IapProductId [gem_pack_9] in [_shopItems]"},
        {[&] { items.GetSpecificationOfTier(ItemTier::Excellent); }, "No entry for Tier [Excellent] in [_tierSpecifications]"},
        {[&] { items.GetUpgradeCostOfLevel(7); }, "No entry for Level [7] in [LevelSpecifications]"},
        {[&] { shop.GetSpecificationOfGroup(ShopGroupId::DailyShop); }, "There is no entry for ShopGroupName DailyShop in _shopGroupSpecifications"},
        {[&] { shop.GetShopItemTemplateOf(ItemId::GoldKey); }, "There is no entry for ItemId GoldKey in _shopItemElements"},
        {[&] { perks.GetSpecificationOf(PerkId::CardFourth); }, "No entry for PerkId [CardFourth] in [_perks]"},
        {[&] { perks.GetUISpecificationOf(PerkId::CardFourth); }, "No entry for PerkId [CardFourth] in [_perkUISpecifications]"},
        {[&] { perks.GetFirstRightColumnPerk(); }, "No right column entry for perk?"},
        {[&] { perks.GetFirstLeftColumnPerk(); }, "No left column entry for perk?"},
        {[&] { quests.GetWaveReachReward("Arctic25"); }, "There is no entry for Id Arctic25 in _waveReachRewards"},
        {[&] { quests.GetWeeklyLoginRewardOfDay(3); }, "There is no entry for Day 3 in _weeklyLoginQuestRewards"},
        {[&] { ui.GetResourceUIData(ResourceType::Gem); }, "No entry for ResourceType [Gem] in [ResourceRewardsUIData]"},
        {[&] { ui.GetTowerFragmentUIData(ItemId::IceTowerFragment); }, "No entry for TowerFragmentId [IceTowerFragment] in [TowerFragmentRewardsUIData]"},
        {[&] { ui.GetChestUIData(ChestUiDataKey::AdvancedChest); }, "No entry for ChestUiDataKey [AdvancedChest] in [ChestUIData]"},
    };
    for (const Case& c : cases) EXPECT_EQ(MessageOf(c.call), c.message);
    // The loop compares only texts, so the exception type is checked separately for one lookup.
    EXPECT_THROW(buildings.GetTowerOfFragment(ItemId::IceTowerFragment), NoDataException);
    // The item table misses as a missing key.
    EXPECT_THROW(items.GetSpecificationOfItem(ItemId::GoldKey), std::out_of_range);
    // Asking whether an unknown item can be stacked throws too; it does not answer false.
    EXPECT_THROW(items.IsStackable(ItemId::GoldKey), std::out_of_range);
}

TEST(ConfigurationLookupTest, TheFirstMatchWinsAndAnIdInBothCardArraysIsTheBoostCard) {
    LevelConfiguration levels;
    // Two worlds share one name but have 3 and 7 waves, so a count of 3 proves that the search
    // stops at the first.
    levels._worldSpecifications = {World("Forest", LevelType::Campaign, 3), World("Forest", LevelType::Campaign, 7)};
    EXPECT_EQ(levels.GetWaveCountOf("Forest"), 3);

    CardConfiguration cards;
    auto building = std::make_shared<BuildingCardSpecification>();
    // Both cards get the same id on purpose. Unlike the item table, the joined card table accepts
    // the duplicate and lets the boost card win.
    building->CardId = CardId::BaseHp100IncreaseBoost;
    building->BuildingToPlace = BuildingId::IceTower;
    auto boost = std::make_shared<BoostCardSpecification>();
    boost->CardId = CardId::BaseHp100IncreaseBoost;
    boost->BoostId = BoostId::BaseHp100IncreaseBoost;
    cards._buildingCardSpecifications = {building};
    cards._boostCardSpecifications = {boost};
    cards.BuildAllCards();
    // Comparing addresses shows that the lookup hands out the stored record itself and not a copy,
    // and that it is the boost one.
    EXPECT_EQ(&cards.GetCardSpecification(CardId::BaseHp100IncreaseBoost), boost.get());
    // The reference is to the base type, but the object behind it keeps its concrete type, so
    // callers may cast it down.
    EXPECT_NE(dynamic_cast<const BoostCardSpecification*>(&cards.GetCardSpecification(CardId::BaseHp100IncreaseBoost)), nullptr);
    // Each array on its own still finds its own card.
    EXPECT_EQ(cards.GetBuildingIdOfCard(CardId::BaseHp100IncreaseBoost), BuildingId::IceTower);
    std::shared_ptr<const BuildingCardSpecification> found;
    EXPECT_TRUE(CardConfiguration::TryGetCard(cards._buildingCardSpecifications, CardId::BaseHp100IncreaseBoost, found));
    EXPECT_EQ(found, building);
    // The variable still holds the building card from the check above, so the null below shows
    // that a miss resets it.
    EXPECT_FALSE(CardConfiguration::TryGetCard(cards._buildingCardSpecifications, CardId::BuildIceTower, found));
    EXPECT_EQ(found, nullptr);
}

TEST(ConfigurationLookupTest, RandomCardsComeFromTheMatchingCardsAndAnEmptyChoiceIsAClearError) {
    CardConfiguration cards;
    for (const CardId& id : {CardId::BuildIceTower, CardId::BuildTeslaTower, CardId::BuildStraight1X1Path}) {
        auto card = std::make_shared<BuildingCardSpecification>();
        card->CardId = id;
        cards._buildingCardSpecifications.push_back(card);
    }
    cards.BuildAllCards();
    // A fixed seed makes the draws repeatable from run to run.
    CollectionExtensions::SetRandomSource(std::make_shared<engine::RandomSource>(7));
    std::set<std::string> drawn;
    // With 60 draws from two allowed cards, both are all but certain to turn up; the set drops
    // repeats, so it ends as exactly the cards the filter lets through.
    for (int i = 0; i < 60; ++i) {
        drawn.insert(cards.GetRandomCardId([](const CardSpecification& c) { return c.CardId != CardId::BuildTeslaTower; }).ToString());
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"BuildIceTower", "BuildStraight1X1Path"}));
    // A filter that matches nothing leaves no card to pick, which must be reported as an invalid
    // argument and not end in an index into an empty list.
    EXPECT_THROW(cards.GetRandomCardId([](const CardSpecification&) { return false; }), std::invalid_argument);
    EXPECT_EQ(cards.GetCards([](const CardSpecification& c) { return c.CardId == CardId::BuildIceTower; }).size(), 1u);

    // The source is set through a static call and would stay in place for later tests, so the
    // seeded one is dropped here.
    CollectionExtensions::SetRandomSource(nullptr);
    CardConfiguration empty;
    empty.BuildAllCards();
    EXPECT_THROW(empty.GetRandomBuildingCardId(), std::invalid_argument);
}

TEST(ConfigurationLookupTest, TheHealthMultiplierIsAppliedOnEveryReadAfterTheRemoteValueArrives) {
    EnemyConfiguration enemies;
    // The record is filled by position: id, health 100, damage 9, attack speed 2, movement speed
    // 1.25, then the remaining fields.
    enemies._enemySpecifications = {{EnemyId::Wolf, 100.0f, 9.0f, 2.0f, 1.25f, 2, 0, false}};
    EXPECT_FLOAT_EQ(enemies.GetEnemySpecification(EnemyId::Wolf).BaseHealth, 100.0f);

    enemies.ApplyRemoteValues(1.5f);
    // Reading three times catches a multiplier written back into the record: that would give 150,
    // then 225, then 337.5.
    for (int read = 0; read < 3; ++read) {
        const EnemySpecification wolf = enemies.GetEnemySpecification(EnemyId::Wolf);
        EXPECT_FLOAT_EQ(wolf.BaseHealth, 150.0f);
        EXPECT_FLOAT_EQ(wolf.BaseDamage, 9.0f);
        EXPECT_FLOAT_EQ(wolf.BaseMovementSpeed, 1.25f);
    }
    // The record itself is not changed, so a second remote value replaces rather than compounds.
    enemies.ApplyRemoteValues(2.0f);
    // 100 times 2.0 is 200; had the earlier 1.5 been kept in the record, this would be 300.
    EXPECT_FLOAT_EQ(enemies.GetEnemySpecification(EnemyId::Wolf).BaseHealth, 200.0f);

    // A value the game cannot play with leaves the local default.
    for (float bad : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        // Starting from 3.0 makes the fallback visible. Keeping the previous multiplier would give
        // 300, so a result of 100 shows that a bad value resets it to 1.
        enemies._enemiesHealthMultiplier = 3.0f;
        enemies.ApplyRemoteValues(bad);
        EXPECT_FLOAT_EQ(enemies.GetEnemySpecification(EnemyId::Wolf).BaseHealth, 100.0f) << bad;
    }
}

// Attack score is damage divided by attack speed, defense score is health times movement speed,
// and the overall score is their product. For the still enemy, 10 / 1 = 10 and 80 * 0.5 = 40 make
// 400; its attack speed of 0 is replaced by 1 in the division.
TEST(ConfigurationLookupTest, EnemyScoresDivideByOneWithoutAnAttackSpeed) {
    EnemySpecification fast{EnemyId::Wolf, 50.0f, 10.0f, 2.0f, 1.0f, 1, 0, false};
    EnemySpecification still{EnemyId::Shell, 80.0f, 10.0f, 0.0f, 0.5f, 1, 0, false};
    EXPECT_FLOAT_EQ(fast.AttackDifficultyScore(), 5.0f);
    EXPECT_FLOAT_EQ(still.AttackDifficultyScore(), 10.0f);
    EXPECT_FLOAT_EQ(still.DefenseDifficultyScore(), 40.0f);
    EXPECT_FLOAT_EQ(still.OverallDifficultyScore(), 400.0f);
    EnemyConfiguration enemies;
    enemies._enemySpecifications = {fast, still};
    // A wave sums the overall score of each enemy times its count. The fast enemy scores 5 * 50 =
    // 250, so two of them and one still enemy make 900.
    EXPECT_FLOAT_EQ(Wave({{EnemyId::Wolf, 2}, {EnemyId::Shell, 1}}).WaveDifficultyValue(enemies), 2 * 250.0f + 400.0f);
}

TEST(ConfigurationLookupTest, CurvesAreReadAtTheWavesShareOfTheWorld) {
    // Twenty waves make the curve position easy to follow: wave 10 is read at 10 / 20 = 0.5 and
    // wave 15 at 0.75.
    WorldSpecification world = World("Forest", LevelType::Campaign, 20);
    EnemyDifficultyCurve curve;
    curve.EnemyId = EnemyId::Wolf;
    curve.HealthCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    curve.MovementSpeedCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.4f);
    curve.DroppedCoinCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.5f);
    curve.AttackDamageCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 3.0f);
    world.EnemyDifficultyCurves = {curve};
    struct Case {
        int wave;
        float health;
        float speed;
    };
    // At wave 15 the health curve gives 2.0 * 0.75 = 1.5 and the speed curve 0.4 * 0.75 = 0.3.
    // Wave 30 lies beyond the world's 20 waves and holds the value of the last key.
    for (const Case& c : {Case{0, 0.0f, 0.0f}, Case{10, 1.0f, 0.2f}, Case{15, 1.5f, 0.3f}, Case{20, 2.0f, 0.4f}, Case{30, 2.0f, 0.4f}}) {
        EXPECT_FLOAT_EQ(world.GetHealthMultiplierAt(c.wave, EnemyId::Wolf), c.health) << c.wave;
        EXPECT_FLOAT_EQ(world.GetMovementSpeedMultiplierAt(c.wave, EnemyId::Wolf), c.speed) << c.wave;
    }
    EXPECT_FLOAT_EQ(world.GetDroppedCoinMultiplierAt(3, EnemyId::Wolf), 0.5f);
    // The attack curve runs from 1 to 3, so its middle is 2. The text passed first names no world
    // here and has no effect on the result.
    EXPECT_FLOAT_EQ(world.GetAttackDamageMultiplierAt("ignored", 10, EnemyId::Wolf), 2.0f);
    // No curve for the kind: no change.
    EXPECT_EQ(world.GetHealthMultiplierAt(10, EnemyId::Werewolf), 0.0f);
    EnemyDifficultyCurve none;
    EXPECT_FALSE(world.TryGetDifficultyCurvesOf(EnemyId::Werewolf, none));
    EXPECT_TRUE(world.TryGetDifficultyCurvesOf(EnemyId::Wolf, none));

    // A world without waves reads every curve as no change instead of dividing by zero.
    world.WaveSpecifications.clear();
    // The wolf's curves are still there, so the zeros come from the wave count. Dividing would
    // give NaN for 0 / 0 and infinity for 3 / 0, and the speed curve read past its end would give
    // 0.4.
    EXPECT_EQ(world.GetHealthMultiplierAt(0, EnemyId::Wolf), 0.0f);
    EXPECT_EQ(world.GetMovementSpeedMultiplierAt(3, EnemyId::Wolf), 0.0f);
}

TEST(ConfigurationLookupTest, WavesCountFromOneAndWorldsLeadToTheNextEntryWhateverItsType) {
    LevelConfiguration levels;
    levels._worldSpecifications = {World("DailyChallenge", LevelType::DailyChallenge, 2), World("Tutorial", LevelType::Tutorial, 2),
                                   World("Forest", LevelType::Campaign, 4), World("Bonus", LevelType::Tutorial, 1),
                                   World("Arctic", LevelType::Campaign, 3)};
    EXPECT_EQ(levels.GetSpecificationOfWave("Forest", 1).SpawnOrder[0].SpawnCount, 1);
    EXPECT_EQ(levels.GetSpecificationOfWave("Forest", 4).SpawnOrder[0].SpawnCount, 4);
    // Wave numbers are shifted down by one to index the list, so 0 must be refused as firmly as 5,
    // the first number past the end.
    EXPECT_THROW(levels.GetSpecificationOfWave("Forest", 0), std::out_of_range);
    EXPECT_THROW(levels.GetSpecificationOfWave("Forest", 5), std::out_of_range);

    // One variable serves all the cases. The Forest row leaves "Bonus" in it, so the Arctic row
    // after it fails unless a miss clears it.
    std::optional<std::string> next;
    struct Case {
        const char* current;
        bool found;
        std::optional<std::string> next;
    };
    // The last world and an unknown world look the same to the caller: false and no name. Forest
    // leads to Bonus even though that is not a campaign world.
    const Case cases[] = {{"DailyChallenge", true, "Tutorial"}, {"Tutorial", true, "Forest"}, {"Forest", true, "Bonus"},
                          {"Arctic", false, std::nullopt}, {"Atlantis", false, std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(levels.TryGetNextWorldName(c.current, next), c.found) << c.current;
        EXPECT_EQ(next, c.next) << c.current;
    }
    EXPECT_EQ(levels.GetCampaignLevelKeysListInOrder(), (std::vector<std::string>{"Forest", "Arctic"}));
    // Two worlds have the tutorial type; the first in the table is the one returned.
    EXPECT_EQ(levels.GetTutorialLevel().LevelName, "Tutorial");
    // Turns Forest into a world with an unhandled level type. The list must throw and not quietly
    // leave that world out.
    levels._worldSpecifications[2].LevelType = static_cast<LevelType>(9);
    EXPECT_THROW(levels.GetCampaignLevelKeysListInOrder(), std::out_of_range);
}

TEST(ConfigurationLookupTest, BossWavesAreMarkedFromTheEnemiesTheyHold) {
    EnemyConfiguration enemies;
    // The last field is the boss flag that the marking reads: false for the wolf and true for the
    // werewolf. Bloom has no record, which the third wave relies on.
    enemies._enemySpecifications = {{EnemyId::Wolf, 60.0f, 9.0f, 1.0f, 1.2f, 2, 0, false}, {EnemyId::Werewolf, 900.0f, 40.0f, 1.0f, 1.0f, 40, 0, true}};
    LevelConfiguration levels;
    WorldSpecification world = World("Forest", LevelType::Campaign, 0);
    world.WaveSpecifications = {Wave({{EnemyId::Wolf, 3}}), Wave({{EnemyId::Wolf, 2}, {EnemyId::Werewolf, 1}}), Wave({{EnemyId::Bloom, 1}})};
    // The mark starts out wrong, so the test shows that marking also clears it and does not only
    // set it.
    world.WaveSpecifications[0].IsABossWave = true;
    levels._worldSpecifications = {world};
    // The unknown enemy of the third wave stops the marking there; the first two are done.
    EXPECT_THROW(levels.FillBossWaveChecks(enemies), std::invalid_argument);
    // The results are read through the level table because it holds its own copy of the world; the
    // local one is not changed.
    EXPECT_FALSE(levels._worldSpecifications[0].WaveSpecifications[0].IsABossWave);
    EXPECT_TRUE(levels._worldSpecifications[0].WaveSpecifications[1].IsABossWave);
}

TEST(ConfigurationLookupTest, TiersFollowTheirTableOrderAndTowerCardsFindTheirNextTier) {
    ItemConfiguration items;
    items._tierSpecifications = {Tier(ItemTier::Normal, 10), Tier(ItemTier::Good, 15), Tier(ItemTier::Better, 20), Tier(ItemTier::Excellent, 25)};
    // Builds a tower card from the three things the next-tier lookup depends on: its id, its tower
    // and its tier.
    auto card = [](const char* id, BuildingId tower, ItemTier tier) {
        auto item = Item<TowerItemSpecification>(id);
        item->RelatedTower = std::move(tower);
        item->Tier = tier;
        return item;
    };
    // There is no ice card for Better, and the mortar card stands before the ice card of the same
    // tier, so a lookup that compared only tiers would return the mortar.
    items._towerItemSpecifications = {card("IceTowerT1", BuildingId::IceTower, ItemTier::Normal), card("MortarTowerT2", BuildingId::MortarTower, ItemTier::Good),
                                      card("IceTowerT2", BuildingId::IceTower, ItemTier::Good),
                                      card("IceTowerT4", BuildingId::IceTower, ItemTier::Excellent)};
    items._containers = {Item<ContainerSpecification>("ForestWave10Reward")};
    items.BuildAllItemsBuffer();

    ItemTier next = ItemTier::Normal;
    // The last tier is in the table but has no successor, which is a plain false with None written
    // to the output. A tier that is not in the table at all throws, as checked below.
    EXPECT_FALSE(items.TryGetNextTier(ItemTier::Excellent, next));
    EXPECT_EQ(next, ItemTier::None);
    EXPECT_TRUE(items.TryGetNextTier(ItemTier::Good, next));
    EXPECT_EQ(next, ItemTier::Better);
    EXPECT_EQ(MessageOf([&] { items.TryGetNextTier(ItemTier::None, next); }), "No entry for Tier [None] in [_tierSpecifications]");

    // Normal is followed by Good in the table, and the ice card with tier Good is IceTowerT2.
    EXPECT_EQ(items.GetTowerItemsNextTierUnsafe(ItemId::IceTowerT1).Id, ItemId::IceTowerT2);
    // Better has no ice card, and Excellent has no tier after it.
    EXPECT_EQ(MessageOf([&] { items.GetTowerItemsNextTierUnsafe(ItemId::IceTowerT2); }), "Getting IceTower's next tier failed!");
    // Both dead ends give the same text. The previous check also shows that the lookup moves
    // exactly one tier on and does not skip the gap at Better to reach the Excellent card.
    EXPECT_EQ(MessageOf([&] { items.GetTowerItemsNextTierUnsafe(ItemId::IceTowerT4); }), "Getting IceTower's next tier failed!");
    // Given an item id, this overload first takes the item's tier: the mortar card is Good, whose
    // maximum level is 15.
    EXPECT_EQ(items.GetSpecificationOfTier(ItemId::MortarTowerT2).MaxLevel, 15);
    EXPECT_EQ(items.GetSpecificationOfItem(ItemId::IceTowerT4).InfoText(), "Excellent");

    // Asking for the wrong kind: a cast error from the strict lookup, false from the Try form.
    EXPECT_THROW(items.GetSpecificationOfItem<TowerItemSpecification>(ItemId::ForestWave10Reward), std::bad_cast);
    const TowerItemSpecification* tower = nullptr;
    // The Try form gives the same false for an item of another kind and, two checks down, for an
    // id that is not in the table.
    EXPECT_FALSE(items.TryGetItemSpecification(ItemId::ForestWave10Reward, tower));
    EXPECT_EQ(tower, nullptr);
    EXPECT_FALSE(items.TryGetItemSpecification(ItemId::GoldKey, tower));
    EXPECT_TRUE(items.IsTypeOf<ContainerSpecification>(ItemId::ForestWave10Reward));
    // Every item is of the base kind, so false here means the id is unknown; this check does not
    // throw as the strict lookup does.
    EXPECT_FALSE(items.IsTypeOf<ItemSpecification>(ItemId::GoldKey));
}

// Item ids must be unique across all the item arrays and not just within one: here a key and a
// shop item share an id. The build itself throws, so the clash surfaces before any lookup.
TEST(ConfigurationLookupTest, AnItemIdGivenTwiceStopsTheItemTable) {
    ItemConfiguration items;
    items._miscItems = {Item<ChestKeyItem>("GoldKey")};
    auto shopItem = Item<PurchasableWithCurrencyItem>("GoldKey");
    items._shopItems = {shopItem};
    EXPECT_EQ(MessageOf([&] { items.BuildAllItemsBuffer(); }), "An item with the same key has already been added. Key: GoldKey");
}

TEST(ConfigurationLookupTest, ShopRecordsAndRewardIds) {
    ItemConfiguration items;
    auto iap = Item<PurchasableWithIAPItem>("GemPack3");
    iap->ProductId = std::make_shared<TvkInAppPurchaseProductId>("gem_pack_3");
    auto currency = Item<PurchasableWithCurrencyItem>("CoinPack1");
    currency->Cost = Resource(ResourceType::Gem, 10);
    items._shopItems = {currency, iap};
    items.BuildAllItemsBuffer();
    // The currency item comes first and has no product id, so the search must pass over it. An
    // item made from the text "GemPack3" equals the constant ShopGemPack3, whose name differs from
    // its text.
    EXPECT_EQ(items.GetItemIdOfIapProductWithProductId(TvkInAppPurchaseProductId::GemPack3), ItemId::ShopGemPack3);
    // Product ids compare by their kind as well as their text.
    EXPECT_EQ(MessageOf([&] { items.GetItemIdOfIapProductWithProductId(GameId("gem_pack_3")); }),
              "No entry for IapProductId [gem_pack_3] in [_shopItems]");
    EXPECT_EQ(items.GetShopItemSpecification<PurchasableWithCurrencyItem>(ItemId::ShopCoinPack1).Cost.Amount(), 10);
    EXPECT_THROW(items.GetShopItemSpecification<PurchasableWithIAPItem>(ItemId::ShopCoinPack1), std::bad_cast);
    // Daily stocks of 0 offer neither the advertisement nor the free claim.
    EXPECT_FALSE(currency->CanBePurchasedWithRewardedAd());
    EXPECT_FALSE(currency->CanBePurchasedDailyFree());
    // The table and this pointer share one record, so a stock of 1 set here changes what the shop
    // item offers.
    currency->DailyFreeInfo.DailyStock = 1;
    EXPECT_TRUE(currency->CanBePurchasedDailyFree());

    // The id is the world name followed directly by the wave number; GetWaveReachReward takes ids
    // of this form.
    EXPECT_EQ((WaveReachRewardSpecification{"Arctic", 25, ItemId::ArcticWave25Reward}.Id()), "Arctic25");

    ShopConfiguration shop;
    // Two discounts name the same chest. The buy count of 10 expected below shows that the first
    // entry wins.
    shop._shopDiscounts = {{ItemId::LegendaryChest, 10, Resource(ResourceType::Gem, 2500)}, {ItemId::LegendaryChest, 5, Resource(ResourceType::Gem, 1)}};
    shop._shopItemContentOverrides = {{ItemId::LegendaryChest, 0, {ItemAndCount(ItemId::IceTowerT2, 1)}}};
    ShopDiscountSpecification discount;
    EXPECT_TRUE(shop.TryGetShopDiscountOf(ItemId::LegendaryChest, discount));
    EXPECT_EQ(discount.BuyCount, 10);
    EXPECT_FALSE(shop.TryGetShopDiscountOf(ItemId::SupplyChest, discount));
    const std::vector<ItemAndCount>* grant = nullptr;
    EXPECT_TRUE(shop.TryGetItemContentOverride(ItemId::LegendaryChest, 0, grant));
    EXPECT_EQ(grant->at(0).ItemId, ItemId::IceTowerT2);
    // An override is found by item id and content index together, so index 1 misses although the
    // chest has an override at index 0, and the pointer is cleared.
    EXPECT_FALSE(shop.TryGetItemContentOverride(ItemId::LegendaryChest, 1, grant));
    EXPECT_EQ(grant, nullptr);
}

TEST(ConfigurationLookupTest, AWorldOverrideReplacesABuildingsTemplateOnlyInItsWorld) {
    BuildingConfiguration buildings;
    // The last field maps a world name to another template. Desert has an entry and gets the sandy
    // path; Forest has none and falls back to the record's own template.
    buildings._placeableBuildingSpecifications = {
        {BuildingId::Straight1X1Path, PlaceableBuildingType::Path, "Buildings/Straight1X1Path", {{"Desert", "Buildings/SandyPath"}}}};
    EXPECT_EQ(buildings.GetTemplateOf("Desert", BuildingId::Straight1X1Path), "Buildings/SandyPath");
    EXPECT_EQ(buildings.GetTemplateOf("Forest", BuildingId::Straight1X1Path), "Buildings/Straight1X1Path");
    EXPECT_EQ(buildings.GetPlaceableBuildingType(BuildingId::Straight1X1Path), PlaceableBuildingType::Path);
    // Being placeable does not make a building a tower; the tower table is still empty at this
    // point.
    EXPECT_FALSE(buildings.IsTower(BuildingId::Straight1X1Path));

    BoostConfiguration boosts;
    // The first boost names a tower, while the second carries a null building because it is for
    // all towers.
    boosts._boostSpecifications = {{BoostId::BoostIceTowersDamageBy1, StatId::IceTowerAttackDamage, 20.0f, BuildingId::IceTower},
                                   {BoostId::BoostAllTowersDamageBy1, StatId::TowerAttackDamage, 8.0f, BuildingId()}};
    // IsTowerBoost takes the building configuration, so the ice tower needs a tower record before
    // the checks below.
    buildings._towerSpecifications = {{BuildingId::IceTower, ItemId::IceTowerFragment, AmmoType::MachineGunAmmo, "Ice", "", ""}};
    BuildingId tower;
    EXPECT_TRUE(boosts.IsTowerBoost(BoostId::BoostIceTowersDamageBy1, tower, buildings));
    EXPECT_EQ(tower, BuildingId::IceTower);
    EXPECT_FALSE(boosts.IsTowerBoost(BoostId::BoostAllTowersDamageBy1, tower, buildings));
    // This boost has no record at all, which must give false and a null tower instead of the error
    // that GetProvidedStatsBy raises on a miss.
    EXPECT_FALSE(boosts.IsTowerBoost(BoostId::BaseHp100IncreaseBoost, tower, buildings));
    EXPECT_TRUE(tower.IsNull());
    EXPECT_EQ(buildings.GetTowerOfFragment(ItemId::IceTowerFragment), BuildingId::IceTower);
}
