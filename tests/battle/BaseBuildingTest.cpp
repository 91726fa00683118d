/*
 * Exercises the player's base through its health: where it starts, how a wave regenerates it, how
 * it explodes and revives, and how the bar, label and maximum follow. The tests make a base with
 * MakeBase, then set its health, damage it, raise a stat or run frames, and read the result back.
 * The wave flag and the damage texts pass through the fixture's links, while explosions are
 * counted in the test class.
 */
#include "CombatFixture.h"

#include "data/config/levels/LevelConfiguration.h"
#include "engine/render/WorldBar.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace varnok;
using combattest::CombatFixture;

class BaseBuildingTest : public CombatFixture {
protected:
    // The default of -1 is not a usable saved health, so the base starts at the level's. Assigning
    // connection drops the earlier subscription, so exploded starts at zero and counts for the
    // base made last only.
    BaseBuildingBehaviour* MakeBase(float initialHp = -1.0f) {
        engine::Object* o = engine::Object::Create("Base");
        auto* base = o->AddComponent<BaseBuildingBehaviour>();
        base->Initialize(initialHp);
        exploded = 0;
        connection = base->Exploded.Subscribe([this](BaseBuildingBehaviour*) { ++exploded; });
        return base;
    }
    int exploded = 0;
    engine::ScopedConnection connection;
};

TEST_F(BaseBuildingTest, StartsAtTheLevelsHealthOrTheSavedOne) {
    const float levelHealth =
        static_cast<float>(configuration->LevelConfiguration().GetBaseBuildingHealthOfLevel("Forest"));
    EXPECT_FLOAT_EQ(MakeBase()->Health(), levelHealth);
    EXPECT_FLOAT_EQ(MakeBase(levelHealth + 50.0f)->Health(), levelHealth + 50.0f) << "even above the maximum";
    // NaN has its own case because it compares false with every number: a plain test for zero or
    // less would let it through.
    for (float broken : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        BaseBuildingBehaviour* base = MakeBase(broken);
        EXPECT_FLOAT_EQ(base->Health(), levelHealth) << "saved " << broken << " starts fresh";
        EXPECT_TRUE(base->IsAlive());
    }
}

TEST_F(BaseBuildingTest, RegeneratesAQuarterPercentPerFiveSecondsOfWave) {
    BaseBuildingBehaviour* base = MakeBase(); // Forest: 1000
    ASSERT_FLOAT_EQ(base->MaxHealth, 1000.0f);
    base->SetHealth(990.0f);
    links.waveGoingOn = false;
    Frames(300);
    EXPECT_FLOAT_EQ(base->Health(), 990.0f) << "between waves nothing changes";
    links.waveGoingOn = true;
    // A quarter percent of 1000 is 2.5, yet 990 becomes 992, as the half point is dropped. The 300
    // frames before the wave give no credit, or a second tick would fall within these.
    Frames(251); // a little over 5 s of wave
    EXPECT_FLOAT_EQ(base->Health(), 992.0f);
    base->SetHealth(999.0f);
    // The second tick would carry 999 past the maximum, so it stops at 1000.
    Frames(251);
    EXPECT_FLOAT_EQ(base->Health(), 1000.0f);
}

TEST_F(BaseBuildingTest, ExplodesOnceAndIgnoresWhatFollowsUntilRevived) {
    BaseBuildingBehaviour* base = MakeBase();
    base->SetHealth(5.0f);
    base->ApplyDamage(4.0f, glm::vec3(0.0f));
    base->ApplyDamage(4.0f, glm::vec3(0.0f));
    // Health runs 5, 1, -3: the second hit explodes the base, and this third one changes no health
    // and adds no damage text.
    base->ApplyDamage(4.0f, glm::vec3(0.0f));
    EXPECT_EQ(exploded, 1);
    EXPECT_FALSE(base->IsAlive());
    EXPECT_FLOAT_EQ(base->Health(), -3.0f);
    ASSERT_EQ(links.damageTexts.size(), 2u);
    EXPECT_EQ(links.damageTexts[0], "-4");

    // A stat change or a regeneration tick while exploded raises nothing.
    stats->AddBonusStatValue(StatId::BaseBuildingHealth, 100.0f);
    Frames(300);
    EXPECT_EQ(exploded, 1);

    base->Revive();
    EXPECT_TRUE(base->IsAlive());
    EXPECT_FLOAT_EQ(base->Health(), base->MaxHealth);
    // Damage equal to the full health leaves exactly zero, which already counts as exploded.
    base->ApplyDamage(base->MaxHealth, glm::vec3(0.0f));
    EXPECT_EQ(exploded, 2) << "a revived base can explode again";
}

// The label reads current and maximum health in their shortest form; the lethal hit keeps
// its overshoot in the stored health, but bar and label stop at an empty base.
TEST_F(BaseBuildingTest, TheBarAndLabelShowTheHealthAndNeverLessThanNothing) {
    BaseBuildingBehaviour* base = MakeBase(); // Forest: 1000
    auto* bar = engine::Object::Create("Bar")->AddComponent<engine::WorldBar>();
    auto* label = engine::Object::Create("Label")->AddComponent<engine::WorldBar>();
    base->_baseBuildingHpIndicator.Reset(bar);
    base->_baseBuildingHpText.Reset(label);
    const struct {
        float health;
        const char* label;
        float fill;
    } cases[] = {{1000.0f, "1000/1000", 1.0f}, {742.5f, "742.5/1000", 0.7425f}, {0.0f, "0/1000", 0.0f}};
    for (const auto& c : cases) {
        base->SetHealth(c.health);
        EXPECT_EQ(label->Label(), c.label);
        EXPECT_FLOAT_EQ(bar->Value(), c.fill);
    }
    // Starts the lethal hit from a living base, whatever the zero case left behind; 5 less 8 gives
    // the -3 below.
    base->Revive();
    base->SetHealth(5.0f);
    base->ApplyDamage(8.0f, glm::vec3(0.0f));
    EXPECT_FALSE(base->IsAlive());
    EXPECT_FLOAT_EQ(base->Health(), -3.0f) << "the stored health keeps the overshoot";
    EXPECT_EQ(label->Label(), "0/1000");
    EXPECT_FLOAT_EQ(bar->Value(), 0.0f);
    base->Revive();
    EXPECT_EQ(label->Label(), "1000/1000");
}

TEST_F(BaseBuildingTest, AHealthBonusKeepsTheMissingHealth) {
    BaseBuildingBehaviour* base = MakeBase();
    base->SetHealth(700.0f);
    // The maximum grows from 1000 to 1100 and the 300 missing points stay missing, giving 800;
    // keeping the 70 percent share would give 770.
    stats->AddBonusStatValue(StatId::BaseBuildingHealthPercentage, 10.0f);
    EXPECT_FLOAT_EQ(base->MaxHealth, 1100.0f);
    EXPECT_FLOAT_EQ(base->Health(), 800.0f);
}
