/*
 * Pins how tower stats are configured, summed and changed in battle. MakeStats fills a small
 * configuration that the lookup, tier and calculation tests share, so its numbers are the source
 * of their expected values. From there the checks follow a value upwards: base and bonus parts are
 * added into an AggregatedStat, BattleStatsController::Aggregate gathers them for a tower with a
 * tier and level, and the controller keeps the running bonus totals won in battle. A configuration
 * has its tables filled first and Initialize called afterwards, before it is queried.
 */
#include "data/config/perks/PerkConfiguration.h"
#include "data/stats/AggregatedStat.h"
#include "data/stats/BattleStatsController.h"
#include "data/stats/StatArrayExtensions.h"
#include "data/stats/StatConfiguration.h"
#include "support/GameTestFixture.h"

#include "support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

using namespace varnok;
using testsupport::MessageOf;

namespace {

// Damage, speed and range as main stats; the machine gun gathers its own damage and speed
// into the main ones, the catapult its damage only.
StatConfiguration MakeStats() {
    // Several tests rest on what is left out here. The attack range has a specification but no UI
    // description, the laser, ice and Tesla towers have no entry, and the catapult has no
    // per-level or tier bonuses. Filling one of these gaps changes the outcome of the lookups that
    // expect a miss.
    StatConfiguration stats;
    // Each row is a stat with its minimum and maximum. The order matters to one test, which erases
    // the second row to remove the attack speed.
    stats._statSpecifications = {
        {StatId::TowerAttackDamage, 0.0f, 1000.0f},
        {StatId::TowerAttackSpeed, 0.1f, 10.0f},
        {StatId::TowerAttackRange, 1.0f, 8.0f},
    };
    stats._statUIDescriptions = {
        {StatId::TowerAttackDamage, "icon_damage", "Damage {0}", "+{0}% Damage", false},
        {StatId::TowerAttackSpeed, "icon_speed", "Speed {0}", "+{0}% Speed", true},
    };
    auto mg = std::make_shared<TowerStatSpecification>();
    mg->TowerId = BuildingId::MachineGunTower;
    mg->BaseStats = {{StatId::TowerAttackDamage, StatType::Base, 10.0f}, {StatId::TowerAttackSpeed, StatType::Base, 2.0f}};
    mg->BonusStatPerLevel = {{StatId::TowerAttackDamage, StatType::Base, 2.0f}};
    // The three tiers raise different stats on purpose: the main damage by 10, then one sub-stat
    // by 20 and the other by 50. The totals 10, 30 and 80 therefore show which tiers were counted.
    mg->TierStatBonuses = {
        {ItemTier::Good, {{StatId::TowerAttackDamage, StatType::Bonus, 10.0f}}},
        {ItemTier::Better, {{StatId::MGTowerAttackDamage, StatType::Bonus, 20.0f}}},
        {ItemTier::Excellent, {{StatId::MGTowerAttackSpeed, StatType::Bonus, 50.0f}}},
    };
    // Both machine gun sub-stats, the speed one included, are listed under the main damage. That
    // makes TowerAttackDamage the main stat of MGTowerAttackSpeed, and a bonus to either one
    // counts towards the damage.
    mg->AdditionalStatModifiers = {
        {StatId::TowerAttackDamage, {StatId::MGTowerAttackDamage, StatId::MGTowerAttackSpeed}},
    };
    auto catapult = std::make_shared<TowerStatSpecification>();
    catapult->TowerId = BuildingId::CatapultTower;
    catapult->BaseStats = {{StatId::TowerAttackDamage, StatType::Base, 30.0f}};
    catapult->AdditionalStatModifiers = {{StatId::TowerAttackSpeed, {StatId::CatapultAttackSpeed}}};
    stats._towerStats = {mg, catapult};
    // Comes after the tables are filled, because Initialize checks the main stats of the modifiers
    // against the specifications and throws std::out_of_range when one is absent.
    stats.Initialize();
    return stats;
}

} // namespace

// The final value is base x (1 + bonus / 100), clamped to the specified range afterwards. With
// base 100 and bonus 50 that is 150, which the range stat keeps and the damage stat cuts to its
// maximum of 120; a bonus of -150 gives -50, raised to 0.
TEST(AggregatedStatTest, TheFinalValueIsTheBasePlusItsBonusPercentageInsideTheRange) {
    StatConfiguration stats;
    stats._statSpecifications = {{StatId::TowerAttackDamage, 0.0f, 120.0f}, {StatId::TowerAttackRange, 5.0f, 1000.0f}};
    stats.Initialize();
    struct Case {
        StatId stat;
        float base;
        float bonus;
        float expected;
        const char* why;
    };
    // Infinity with a bonus of -100 percent ends in NaN, which an ordinary clamp built on
    // comparisons could let through. The expected result is the maximum, 1000.
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {StatId::TowerAttackRange, 100.0f, 50.0f, 150.0f, "base 100 and 50 percent"},
        {StatId::TowerAttackDamage, 100.0f, 50.0f, 120.0f, "above the maximum"},
        {StatId::TowerAttackDamage, 100.0f, -150.0f, 0.0f, "below the minimum"},
        {StatId::TowerAttackRange, 0.0f, 300.0f, 5.0f, "a bonus of nothing is nothing, then the minimum"},
        {StatId::TowerAttackRange, inf, -100.0f, 1000.0f, "not a number reads as the maximum"},
    };
    for (const Case& c : cases) {
        AggregatedStat stat(c.stat);
        // The second argument is a factor on the value, so 1 adds it unchanged.
        stat.Add(Stat(c.stat, StatType::Base, c.base), 1.0f);
        stat.Add(Stat(c.stat, StatType::Bonus, c.bonus), 1.0f);
        stat.Calculate(stats);
        EXPECT_FLOAT_EQ(stat.FinalValue(), c.expected) << c.why;
    }

    AggregatedStat stat(StatId::TowerAttackRange);
    // Here the factors do the work: 4 x 2.5 gives a base of 10, and 10 x 3 gives a bonus of 30.
    // The stat's type decides which of the two sums receives the product.
    stat.Add(Stat(StatId::TowerAttackRange, StatType::Base, 4.0f), 2.5f);
    stat.Add(Stat(StatId::TowerAttackRange, StatType::Bonus, 10.0f), 3.0f);
    EXPECT_FLOAT_EQ(stat.BaseValue(), 10.0f);
    EXPECT_FLOAT_EQ(stat.BonusValue(), 30.0f);
    // A type outside the enumeration is refused with an exception instead of being counted as base
    // or bonus.
    EXPECT_THROW(stat.Add(Stat(StatId::TowerAttackRange, static_cast<StatType>(7), 1.0f), 1.0f), std::out_of_range);
}

TEST(StatConfigurationTest, SubStatsTakeTheirRangeDescriptionAndIconFromTheirMainStat) {
    const StatConfiguration stats = MakeStats();
    EXPECT_EQ(stats.GetMainStat(StatId::TowerAttackDamage), StatId::TowerAttackDamage);
    EXPECT_EQ(stats.GetMainStat(StatId::MGTowerAttackDamage), StatId::TowerAttackDamage);
    EXPECT_EQ(stats.GetMainStat(StatId::CatapultAttackSpeed), StatId::TowerAttackSpeed);
    // The range is that of the main damage stat, 0 to 1000, and not the 0.1 to 10 of the attack
    // speed, since the modifier table decides the main stat and the name plays no part.
    EXPECT_EQ(stats.GetMinMaxThresholdOfStat(StatId::MGTowerAttackSpeed), std::make_pair(0.0f, 1000.0f));
    EXPECT_EQ(stats.GetStatIcon(StatId::MGTowerAttackDamage), "icon_damage");
    // The flag beside the format is the one stored in the main stat's description, false for
    // damage.
    EXPECT_EQ(stats.GetStatDescriptionFormat(StatId::MGTowerAttackDamage, StatType::Base), std::make_pair(std::string("Damage {0}"), false));
    // A bonus is always shown with its decimals.
    EXPECT_EQ(stats.GetStatDescriptionFormat(StatId::TowerAttackDamage, StatType::Bonus), std::make_pair(std::string("+{0}% Damage"), true));
    EXPECT_EQ(StatId::MGTowerAttackDamage.ToString(), "MGTurretAttackDamage");
}

TEST(StatConfigurationTest, LookupsThatMissSayWhatTheyLookedForAndWhere) {
    const StatConfiguration stats = MakeStats();
    // Shared by the lambdas and the checks after the loop. It must still be empty after the failed
    // laser tower lookup and the false catapult answer.
    std::vector<StatId> modifiers;
    struct Case {
        std::function<void()> call;
        std::string message;
    };
    const Case cases[] = {
        {[&] { stats.GetStatsOfTower(BuildingId::TeslaTower); }, "No entry for BuildingId [TeslaTower] in [_towerStats]"},
        {[&] { stats.GetTierBonusesUpToTier(BuildingId::IceTower, ItemTier::Good); }, "No entry for BuildingId [IceTower] in [_towerStats]"},
        // Not a false answer: the tower itself is missing.
        {[&] { stats.TryGetStatModifiersOfTower(BuildingId::LaserTower, StatId::TowerAttackDamage, modifiers); },
         "No entry for BuildingId [LaserTower] in [_towerStats]"},
        {[&] { stats.GetMainStat(StatId::TeslaTowerAttackRange); }, "Could not find main stat of TeslaTowerAttackRange"},
        {[&] { stats.GetMinMaxThresholdOfStat(StatId::MonsterCoinDrop); }, "Could not find main stat of MonsterCoinDrop"},
        {[&] { stats.GetStatIcon(StatId::TowerAttackRange); }, "No entry for StatId [TowerAttackRange] in [_statUIDescriptions]"},
        {[&] { stats.GetStatDescriptionFormat(StatId::TowerAttackRange, StatType::Base); },
         "No entry for StatId [TowerAttackRange] in [_statUIDescriptions]"},
    };
    // The whole message is compared, so the wording, the id's text and the table name are all
    // fixed by these cases.
    for (const Case& c : cases) EXPECT_EQ(MessageOf(c.call), c.message);
    EXPECT_THROW(stats.GetStatDescriptionFormat(StatId::TowerAttackDamage, static_cast<StatType>(3)), std::out_of_range);

    // A known tower without modifiers for the stat answers false and leaves the list empty, while
    // an unknown tower throws. Callers can treat false as an ordinary result.
    EXPECT_FALSE(stats.TryGetStatModifiersOfTower(BuildingId::CatapultTower, StatId::TowerAttackDamage, modifiers));
    EXPECT_TRUE(modifiers.empty());
    EXPECT_TRUE(stats.TryGetStatModifiersOfTower(BuildingId::CatapultTower, StatId::TowerAttackSpeed, modifiers));
    EXPECT_EQ(modifiers, std::vector<StatId>{StatId::CatapultAttackSpeed});
    // A missing per-level entry is no error either: the result equals a default Stat.
    EXPECT_EQ(stats.GetBonusStatIncreasePerLevel(BuildingId::CatapultTower, StatId::TowerAttackDamage), Stat());

    // A modifier's main stat must itself be a specified stat.
    StatConfiguration broken = MakeStats();
    // Removes the attack speed, under which the catapult lists CatapultAttackSpeed. The machine
    // gun's modifiers hang on the damage, which stays, so the catapult's entry is what makes the
    // second Initialize throw.
    broken._statSpecifications.erase(broken._statSpecifications.begin() + 1);
    EXPECT_THROW(broken.Initialize(), std::out_of_range);
}

TEST(StatConfigurationTest, TierBonusesCountUpToAndIncludingTheTowersTier) {
    const StatConfiguration stats = MakeStats();
    // Normal lies below the lowest tier with an entry, so the result is an empty list and not an
    // error.
    EXPECT_TRUE(stats.GetTierBonusesUpToTier(BuildingId::MachineGunTower, ItemTier::Normal).empty());
    // The bonuses are returned separately, lower tier first, and are not merged into one sum even
    // though both end up in the damage.
    EXPECT_EQ(stats.GetTierBonusesUpToTier(BuildingId::MachineGunTower, ItemTier::Better),
              (std::vector<Stat>{{StatId::TowerAttackDamage, StatType::Bonus, 10.0f}, {StatId::MGTowerAttackDamage, StatType::Bonus, 20.0f}}));
    EXPECT_EQ(stats.GetTierBonusesUpToTier(BuildingId::MachineGunTower, ItemTier::Excellent).size(), 3u);
}

// The per-level value times the level is added once for the main stat and once for each of its
// sub-stats. At level 1 the damage is 10 + 3 x 2 = 16. Adding a sub-stat to the modifier list
// therefore raises the base as well, not just the bonus.
TEST(StatCalculationTest, ThePerLevelValueIsAddedForTheMainStatAndOnceMoreForEachSubStat) {
    const StatConfiguration stats = MakeStats();
    struct Case {
        ItemTier tier;
        int level;
        // Stands in for the battle bonuses and is asked for the main stat and for its sub-stats.
        // The last case adds 5 + 25 + 5 = 35. A null function means that there are no battle
        // bonuses.
        std::function<float(const StatId&)> bonus;
        float base;
        float bonusPercent;
        const char* why;
    };
    const Case cases[] = {
        // 10 + 3 x (2 x 5): the damage has two sub-stats.
        {ItemTier::Normal, 5, nullptr, 40.0f, 0.0f, "level 5, no bonuses"},
        {ItemTier::Normal, 1, nullptr, 16.0f, 0.0f, "level 1"},
        {ItemTier::Good, 1, nullptr, 16.0f, 10.0f, "the good tier's bonus"},
        {ItemTier::Better, 1, nullptr, 16.0f, 30.0f, "good and better bonuses, the excellent one not yet"},
        {ItemTier::Excellent, 1, nullptr, 16.0f, 80.0f, "every tier, the sub-stat's too"},
        {ItemTier::Normal, 1, [](const StatId& id) { return id == StatId::MGTowerAttackDamage ? 25.0f : 5.0f; }, 16.0f, 35.0f,
         "battle bonuses of the main stat and of both sub-stats"},
    };
    for (const Case& c : cases) {
        const AggregatedStat stat = BattleStatsController::Aggregate(stats, {BuildingId::MachineGunTower, c.tier, c.level},
                                                                     StatId::TowerAttackDamage, c.bonus);
        EXPECT_FLOAT_EQ(stat.BaseValue(), c.base) << c.why;
        EXPECT_FLOAT_EQ(stat.BonusValue(), c.bonusPercent) << c.why;
        // The largest result is 40, well inside 0 to 1000, so the clamp cannot hide a wrong sum.
        EXPECT_FLOAT_EQ(stat.FinalValue(), c.base * (1.0f + c.bonusPercent / 100.0f)) << c.why;
    }
    // A stat without a per-level entry does not grow with the level.
    const AggregatedStat speed =
        BattleStatsController::Aggregate(stats, {BuildingId::MachineGunTower, ItemTier::Normal, 9}, StatId::TowerAttackSpeed, nullptr);
    // The machine gun has neither a per-level value nor sub-stats for its speed, so the base of 2
    // is unchanged at level 9.
    EXPECT_FLOAT_EQ(speed.FinalValue(), 2.0f);
}

TEST(StatArrayExtensionsTest, TheFirstStatWithTheIdOrTheDefault) {
    // Two entries share an id so that the result shows which one wins: the first, with 3.
    const std::vector<Stat> stats{{StatId::TowerAttackRange, StatType::Base, 3.0f}, {StatId::TowerAttackRange, StatType::Base, 9.0f}};
    EXPECT_FLOAT_EQ(StatArrayExtensions::GetStatOrDefault(stats, StatId::TowerAttackRange).Value, 3.0f);
    const Stat missing = StatArrayExtensions::GetStatOrDefault(stats, StatId::TowerAttackDamage);
    // A miss is recognised by the null id. The value 0 alone does not tell it from a stored stat
    // that happens to be zero.
    EXPECT_TRUE(missing.StatId.IsNull());
    EXPECT_EQ(missing.Type, StatType::Bonus);
    EXPECT_EQ(missing.Value, 0.0f);
}

class BattleStatsControllerTest : public testsupport::GameTestFixture {
protected:
    // The controller is a component, so it is created through AddComponent on an engine object and
    // not constructed directly.
    BattleStatsController* MakeController() {
        engine::Object* object = engine::Object::Create("BattleStatsController");
        return object->AddComponent<BattleStatsController>();
    }
};

TEST_F(BattleStatsControllerTest, BonusTotalsGrowAndAnnounceThemselvesButTheInvalidStatIsIgnored) {
    BattleStatsController* controller = MakeController();
    std::vector<std::pair<StatId, float>> changes;
    // The event carries the new total of the stat, not the amount by which it changed.
    auto connection = controller->StatChanged.Subscribe([&](StatId id, float total) { changes.emplace_back(id, total); });

    // StatId::Invalid is dropped without an exception: no event is sent and its total still reads
    // 0.
    controller->AddBonusStatValue(StatId::Invalid, 50.0f);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(controller->GetBonusStatValue(StatId::Invalid), 0.0f);

    controller->AddBonusStatValue(StatId::TowerAttackDamage, 10.0f);
    controller->AddBonusStatValue(StatId::TowerAttackDamage, 15.0f);
    controller->RemoveBonusStatValue(StatId::TowerAttackDamage, 5.0f);
    // Three changes of +10, +15 and -5 are announced as the totals 10, 25 and 20, so a removal
    // sends an event just as an addition does.
    EXPECT_EQ(changes, (std::vector<std::pair<StatId, float>>{
                           {StatId::TowerAttackDamage, 10.0f}, {StatId::TowerAttackDamage, 25.0f}, {StatId::TowerAttackDamage, 20.0f}}));
    // Reading an untouched stat gives 0 and creates no entry, which is why the removal that
    // follows still throws.
    EXPECT_EQ(controller->GetBonusStatValue(StatId::TowerAttackRange), 0.0f);
    EXPECT_THROW(controller->RemoveBonusStatValue(StatId::TowerAttackRange, 1.0f), std::out_of_range);
}

TEST_F(BattleStatsControllerTest, APerkWithoutARecordIsSkippedAndThePerksAfterItStillCount) {
    BattleStatsController* controller = MakeController();
    PerkConfiguration perks;
    // The second id in a row is the one a perk is looked up by. TowerAttackDamage1 finds 5 and
    // TowerAttackDamage2 finds 7.
    perks._perks = {
        {PerkId::Invalid, PerkId::TowerAttackDamage1, StatId::TowerAttackDamage, 5.0f, Resource(ResourceType::Coin, 100)},
        {PerkId::TowerAttackDamage1, PerkId::TowerAttackDamage2, StatId::TowerAttackDamage, 7.0f, Resource(ResourceType::Coin, 200)},
        {PerkId::Invalid, PerkId::BaseBuildingHealth1, StatId::BaseBuildingHealth, 50.0f, Resource(ResourceType::Gem, 5)},
    };
    int events = 0;
    auto connection = controller->StatChanged.Subscribe([&](StatId, float) { ++events; });
    // CriticalChance2 has no row and stands between valid perks, so a loop that stopped at the
    // first miss would leave the damage at 5 instead of 12 and the building health at 0.
    controller->AddPerkBonuses({PerkId::TowerAttackDamage1, PerkId::CriticalChance2, PerkId::TowerAttackDamage2, PerkId::BaseBuildingHealth1},
                               perks);
    EXPECT_FLOAT_EQ(controller->GetBonusStatValue(StatId::TowerAttackDamage), 12.0f);
    EXPECT_FLOAT_EQ(controller->GetBonusStatValue(StatId::BaseBuildingHealth), 50.0f);
    // Perk bonuses are added silently, unlike those from AddBonusStatValue. A listener that needs
    // them has to read the totals itself.
    EXPECT_EQ(events, 0);
    // Asserted before the first line is read, since indexing an empty log would be undefined
    // behaviour.
    ASSERT_EQ(log.gameLines.size(), 1u);
    EXPECT_NE(log.gameLines[0].find("No entry for PerkId [CriticalChance2] in [_perks]"), std::string::npos);
}
