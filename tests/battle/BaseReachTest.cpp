// Where a melee enemy that walks a world's path stops to attack the base: as far from the base's
// centre as one that walks straight at it, the one unit from the base's centre to its front, so
// that it hits the base from the path's last tile in sight of the player instead of walking into
// the middle of the building.
#include "BattleFixture.h"

#include "battle/base/BaseBuildingBehaviour.h"
#include "battle/enemies/EnemyBaseBehaviour.h"
#include "data/config/GameConfiguration.h"

#include <gtest/gtest.h>

namespace {

using namespace varnok;
using battletest::BattleFixture;

struct Walker {
    const char* world;
    const char* kind;
};

class BaseReachTest : public BattleFixture, public ::testing::WithParamInterface<Walker> {};

TEST_P(BaseReachTest, AMeleeEnemyOnTheWorldsPathStopsInFrontOfTheBaseWhereAStraightWalkerWould) {
    const Walker& c = GetParam();
    EnterBattle(c.world);
    if (HasFatalFailure()) return;
    VarnokCampaignLevelBehaviour* level = Campaign();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->PathToBase.Get(), nullptr);
    auto* enemy = TvkPoolForTemplates::TakeFromPoolByPoolKey<EnemyBaseBehaviour>(c.kind, nullptr, true);
    ASSERT_NE(enemy, nullptr);
    enemy->transform().SetPosition(level->PathToBase->EvaluatePosition(0.0f));
    enemy->Spawn(level->PathToBase.Get());
    // The base's gun would shoot it on the way.
    enemy->MaxHealth = 1e9f;
    enemy->SetHealth(1e9f);
    ASSERT_TRUE(FramesUntil([&] { return enemy->IsBaseInRange; }, 6000)) << "it reaches the base";
    ASSERT_EQ(GameConfiguration::Current().EnemyConfiguration().GetEnemySpecification(EnemyId(c.kind)).BaseAttackRange, 0) << "a melee kind";
    const float distance = level->GetDistanceToBaseBuilding(enemy->transform().Position());
    // A straight walker stops at its range plus one; the lane offset adds a little.
    EXPECT_NEAR(distance, 1.0f, 0.3f) << "from the base's centre";
    // It stays there.
    Frames(50);
    EXPECT_NEAR(level->GetDistanceToBaseBuilding(enemy->transform().Position()), distance, 1e-3f);
}

// A melee kind of every campaign world.
INSTANTIATE_TEST_SUITE_P(Worlds, BaseReachTest,
                         ::testing::Values(Walker{"Tutorial", "PracticeDummy"}, Walker{"Forest", "Wolf"}, Walker{"Arctic", "Shell"},
                                           Walker{"Desert", "Snake"}, Walker{"Dungeon", "Spike"}),
                         [](const ::testing::TestParamInfo<Walker>& info) { return std::string(info.param.world) + info.param.kind; });

} // namespace
