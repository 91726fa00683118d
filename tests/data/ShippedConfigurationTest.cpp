/*
 * Loads the configuration files the game ships with and checks the data itself rather than the
 * code that reads it. The tests go from general to particular: the validator's own rules, a record
 * for every named id, the order and length of the worlds, and how the enemies' health grows from
 * wave to wave and chapter to chapter. Each test loads its own set, and those that look up records
 * by id or weigh the waves prepare it first. Many expected numbers are written out here, so a
 * deliberate change to the data has to be made in both places.
 */
#include "data/config/ConfigurationLoader.h"
#include "data/config/ConfigurationValidator.h"
#include "data/config/GameConfiguration.h"
#include "data/ids/BoostId.h"
#include "data/ids/SkillId.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace varnok;

namespace {

// The folder comes from a macro that the build has to define; without it this file does not
// compile.
std::filesystem::path ShippedFolder() { return std::filesystem::path(VARNOK_SOURCE_ASSETS_DIR) / "Configurations"; }

std::shared_ptr<ConfigurationSet> LoadShipped() { return ConfigurationLoader(ShippedFolder()).LoadAll(); }

// The total health of a wave as the enemies read it when they spawn in it.
float WaveHealth(const WorldSpecification& world, const EnemyConfiguration& enemies, int waveIndex) {
    // The multiplier is added on top of the base, so 0 means plain base health. Four enemies of
    // base 100 with a multiplier of 0.5 count as 4 * (100 + 50) = 600. waveIndex counts from 0 and
    // must lie within the world's waves.
    float total = 0.0f;
    for (const auto& element : world.WaveSpecifications[waveIndex].SpawnOrder) {
        const float base = enemies.GetEnemySpecification(element.EnemyId).BaseHealth;
        total += element.SpawnCount * (base + base * world.GetHealthMultiplierAt(waveIndex, element.EnemyId));
    }
    return total;
}

} // namespace

TEST(ShippedConfigurationTest, TheShippedDataPassesEveryCheck) {
    auto set = LoadShipped();
    const std::vector<std::string> problems = ConfigurationValidator::Check(*set);
    // Reports each problem as a failure of its own, so one run lists them all.
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
    EXPECT_NO_THROW(GameConfiguration::Prepare(*set));
    // Together with the lookup of every item id in the next test, equal counts mean that no id has
    // two records and no record lacks an id.
    EXPECT_EQ(set->ItemConfiguration->AllItemsCount(), ItemId::All().size());
}

TEST(ShippedConfigurationTest, EveryNamedThingOfTheGameHasItsRecord) {
    auto set = LoadShipped();
    GameConfiguration::Prepare(*set);
    // Lookups that answer with a pointer are checked for null, and those that answer with the
    // record itself are checked for throwing.
    for (const EnemyId& id : EnemyId::All()) EXPECT_NE(set->EnemyConfiguration->FindEnemy(id), nullptr) << id.ToString();
    for (const CardId& id : CardId::All()) EXPECT_NO_THROW(set->CardConfiguration->GetCardSpecification(id)) << id.ToString();
    EXPECT_EQ(set->CardConfiguration->AllCards().size(), CardId::All().size());
    for (const BoostId& id : BoostId::All()) EXPECT_NE(set->BoostConfiguration->FindBoost(id), nullptr) << id.ToString();
    for (const SkillId& id : SkillId::All()) EXPECT_NO_THROW(set->SkillConfiguration->GetSpecificationOf(id)) << id.ToString();
    for (const ItemId& id : ItemId::All()) EXPECT_NE(set->ItemConfiguration->FindItem(id), nullptr) << id.ToString();
    for (const PerkId& id : PerkId::All()) {
        // Invalid is listed among the ids but stands for no perk, so no record is asked of it.
        if (id != PerkId::Invalid) {
            EXPECT_NE(set->PerkConfiguration->FindPerk(id), nullptr) << id.ToString();
        }
    }
    EXPECT_EQ(set->PerkConfiguration->Perks().size(), 36u);
    EXPECT_EQ(set->QuestConfiguration->AllWaveRewards().size(), 11u);

    // Nine tower kinds and the base gun, each with its stats.
    EXPECT_EQ(set->BuildingConfiguration->_towerSpecifications.size(), 10u);
    for (const auto& tower : set->BuildingConfiguration->_towerSpecifications) {
        EXPECT_NE(set->StatConfiguration->FindTowerStats(tower.BuildingId), nullptr) << tower.BuildingId.ToString();
    }
    struct Tier {
        ItemTier tier;
        int maxLevel;
    };
    // The highest level rises by 5 with each tier.
    for (const Tier& t : {Tier{ItemTier::Normal, 10}, Tier{ItemTier::Good, 15}, Tier{ItemTier::Better, 20}, Tier{ItemTier::Excellent, 25}}) {
        EXPECT_EQ(set->ItemConfiguration->GetSpecificationOfTier(t.tier).MaxLevel, t.maxLevel);
    }
}

TEST(ShippedConfigurationTest, TheWorldsLeadFromTheTutorialThroughTheChaptersAndNeverIntoTheDailyChallenge) {
    auto set = LoadShipped();
    const LevelConfiguration& levels = *set->LevelConfiguration;
    EXPECT_EQ(levels.GetTutorialLevel().LevelName, "Tutorial");
    EXPECT_EQ(levels.GetCampaignLevelKeysListInOrder(), (std::vector<std::string>{"Forest", "Arctic", "Desert", "Dungeon"}));
    std::optional<std::string> next;
    ASSERT_TRUE(levels.TryGetNextWorldName("Tutorial", next));
    EXPECT_EQ(next, "Forest");
    for (const auto& world : levels._worldSpecifications) {
        // A world without a successor is passed over. The value of `next` is read only when the
        // call says there is one.
        if (levels.TryGetNextWorldName(world.LevelName, next)) {
            EXPECT_NE(next, "DailyChallenge") << world.LevelName;
        }
    }
    // Dungeon is the last chapter, so the chain has to end here.
    EXPECT_FALSE(levels.TryGetNextWorldName("Dungeon", next));
    EXPECT_EQ(levels.GetWorldSpecification("DailyChallenge").LevelType, LevelType::DailyChallenge);

    // Every wave-reach reward names a wave its world has.
    for (const auto& reward : set->QuestConfiguration->AllWaveRewards()) {
        // A reward beyond the last wave could not be earned. Forest has 20 waves, so 20 is the
        // highest target it can have.
        EXPECT_GE(levels.GetWaveCountOf(reward.LevelName), reward.TargetWave) << reward.Id();
    }
    struct Chapter {
        const char* name;
        int chapter;
        int waves;
    };
    for (const Chapter& c : {Chapter{"Forest", 1, 20}, Chapter{"Arctic", 2, 35}, Chapter{"Desert", 3, 50}, Chapter{"Dungeon", 4, 50}}) {
        const WorldSpecification& world = levels.GetWorldSpecification(c.name);
        EXPECT_EQ(world.ChapterNumber, c.chapter);
        EXPECT_EQ(world.WaveCount(), c.waves);
    }
}

TEST(ShippedConfigurationTest, TheChaptersClimbWithBossesAtRoundWaves) {
    auto set = LoadShipped();
    GameConfiguration::Prepare(*set);
    const LevelConfiguration& levels = *set->LevelConfiguration;
    const EnemyConfiguration& enemies = *set->EnemyConfiguration;
    // Starting from 0, the first chapter need only have some health in its waves. The names below
    // must stay in chapter order, as each one is measured against the one before it.
    float previousFirst = 0.0f;
    float previousLast = 0.0f;
    for (const char* name : {"Forest", "Arctic", "Desert", "Dungeon"}) {
        const WorldSpecification& world = levels.GetWorldSpecification(name);
        const int count = world.WaveCount();
        // Every kind met in the world grows with it.
        for (const auto& wave : world.WaveSpecifications) {
            for (const auto& element : wave.SpawnOrder) {
                EXPECT_NE(world.FindDifficultyCurvesOf(element.EnemyId), nullptr) << name << " " << element.EnemyId.ToString();
            }
        }
        // Bosses come every tenth wave and in the last; between them the waves only get harder.
        float lastRegular = 0.0f;
        for (int i = 0; i < count; ++i) {
            const bool boss = world.WaveSpecifications[i].IsABossWave;
            // The last wave counts as a boss wave even off the tens: in Arctic, with 35 waves, the
            // bosses come in waves 10, 20, 30 and 35.
            EXPECT_EQ(boss, (i + 1) % 10 == 0 || i + 1 == count) << name << " wave " << i + 1;
            const float health = WaveHealth(world, enemies, i);
            if (!boss) {
                // Equal health is allowed. Boss waves leave lastRegular alone, so wave 11 is
                // measured against wave 9 and not against the peak at 10.
                EXPECT_GE(health, lastRegular) << name << " wave " << i + 1;
                lastRegular = health;
            } else {
                // A boss wave must outweigh the wave just before it by more than half: after 1000
                // it needs over 1500. Reading i - 1 rests on the first wave not being a boss wave.
                EXPECT_GT(health, 1.5f * WaveHealth(world, enemies, i - 1)) << name << " boss wave " << i + 1;
            }
        }
        // The first and last waves of a chapter are harder than those of the chapter before.
        const float first = WaveHealth(world, enemies, 0);
        // The chapters differ in length, so the last waves are compared by position and not by
        // number: wave 35 of Arctic against wave 20 of Forest.
        const float last = WaveHealth(world, enemies, count - 1);
        EXPECT_GT(first, previousFirst) << name;
        EXPECT_GT(last, previousLast) << name;
        previousFirst = first;
        previousLast = last;
        // Short, easy openings.
        EXPECT_LE(world.WaveSpecifications[0].EnemyCount(), 10) << name;
    }
}
