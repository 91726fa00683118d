/*
 * Checks that enemies and coins can be built from their templates with the parts a battle relies
 * on. The first test collects enemy ids from the specifications and the wave lists, looks each up
 * in the loaded pool orders, then instantiates the ordered template and inspects it. The second
 * skips the pool orders: it goes from id to template name and looks at throw points, projectiles
 * and life bars for a few picked kinds.
 */
#include "CombatFixture.h"

#include "battle/coins/GoldBehaviour.h"
#include "battle/enemies/EnemyAttacks.h"
#include "battle/enemies/FlyingEnemyBase.h"
#include "battle/enemies/LandEnemyBase.h"
#include "battle/enemies/EnemyProjectile.h"
#include "battle/enemies/EnemyTemplates.h"
#include "core/pool/TvkPoolController.h"
#include "data/config/enemies/EnemyConfiguration.h"
#include "data/config/levels/LevelConfiguration.h"
#include "engine/animation/Animator.h"
#include "engine/render/ModelInstance.h"

#include <gtest/gtest.h>
#include <set>

using namespace varnok;
using combattest::CombatFixture;

class EnemyTemplatesTest : public CombatFixture {};

// Every enemy the configuration knows and every enemy a wave names has a pool under its id
// text, whose template builds that kind: on the enemy layer, with its model, animator,
// collider and health-bar anchor.
TEST_F(EnemyTemplatesTest, EveryConfiguredEnemyHasAPoolThatBuildsItsKind) {
    const TvkTemplatePoolOrders orders = TvkPoolController::LoadOrders("PoolOrders");
    std::set<std::string> ids;
    for (const auto& spec : configuration->EnemyConfiguration()._enemySpecifications) ids.insert(spec.EnemyId.ToString());
    for (const auto& world : configuration->LevelConfiguration()._worldSpecifications)
        for (const auto& wave : world.WaveSpecifications)
            for (const auto& element : wave.SpawnOrder) ids.insert(element.EnemyId.ToString());
    for (const auto& wave : configuration->LevelConfiguration()._defaultDailyChallengeWaveSpecifications)
        for (const auto& element : wave.SpawnOrder) ids.insert(element.EnemyId.ToString());
    // Guards against a configuration that loads empty or cut short: with no ids the loop below
    // would pass without checking anything.
    ASSERT_GE(ids.size(), 20u);

    const int enemyLayer = engine::LayerMask::NameToLayer("Enemy");
    for (const std::string& id : ids) {
        const PoolElementData* order = orders.Find(id);
        // The ASSERT lines guard pointers used further down, so a failure there ends the whole
        // test and leaves the ids that sort later unchecked.
        ASSERT_NE(order, nullptr) << "no pool for " << id;
        EXPECT_GT(order->InitialAmountInPool, 0) << id;
        engine::Object* o = engine::Templates::Instantiate(order->PoolElementTemplate);
        auto* enemy = o->GetComponent<EnemyBaseBehaviour>();
        ASSERT_NE(enemy, nullptr) << id;
        EXPECT_EQ(enemy->DataKey.ToString(), id);
        EXPECT_EQ(o->Layer(), enemyLayer) << id;
        ASSERT_TRUE(enemy->_selfCollider) << id;
        EXPECT_GT(enemy->_selfCollider->Size().y, 0.1f) << id;
        EXPECT_TRUE(enemy->_selfModel) << id;
        ASSERT_TRUE(enemy->_selfAnimator && enemy->_selfAnimator->Controller()) << id;
        std::set<std::string> events;
        // Event names are gathered over the clips of every state, so the checks below prove that
        // some clip raises each event, not which one.
        for (const auto& state : enemy->_selfAnimator->Controller()->States())
            for (const auto& event : state.clip.events) events.insert(event.name);
        EXPECT_TRUE(events.count("OnSpawnCompleted")) << id << ": the collider turns on when the spawn clip ends";
        EXPECT_TRUE(events.count("OnAttackOccured")) << id << ": the attack clip deals the damage";
        ASSERT_TRUE(enemy->_healthBarPosition) << id;
        EXPECT_GT(enemy->_healthBarPosition->transform().LocalPosition().y, enemy->_selfCollider->Center().y) << id;
        engine::Object::Destroy(o);
    }
    const PoolElementData* coin = orders.Find("GoldBehaviour");
    ASSERT_NE(coin, nullptr);
    engine::Object* c = engine::Templates::Instantiate(coin->PoolElementTemplate);
    EXPECT_NE(c->GetComponent<GoldBehaviour>(), nullptr);
}

TEST_F(EnemyTemplatesTest, RangedKindsThrowFromEachPointAndBossesCarryALifeBar) {
    struct Case {
        const char* id;
        int throwPoints; // -1: not a ranged kind
        bool lifeBar;
    };
    // DragonInferno needs both halves: three throw points and a life bar, which of the types tried
    // below only the flying ranged boss offers together.
    for (const Case& c : {Case{"Bloom", 1, false}, Case{"Blossom", 2, false}, Case{"DragonInferno", 3, true},
                          Case{"Werewolf", -1, true}, Case{"SnakeNaga", -1, true}, Case{"Wolf", -1, false}}) {
        engine::Object* o = engine::Templates::Instantiate(EnemyTemplates::TemplateNameOf(EnemyId(c.id)));
        auto* enemy = o->GetComponent<EnemyBaseBehaviour>();
        ASSERT_NE(enemy, nullptr) << c.id;
        if (c.throwPoints >= 0) {
            // The land and flying versions of RangedEnemy are separate template instantiations, so
            // each is tried by its own cast. A row with a throw-point count of zero or more must
            // name a kind built on one of them, because the flying pointer is used whenever the
            // land one is null.
            auto* ranged = dynamic_cast<RangedEnemy<LandEnemyBase>*>(enemy);
            auto* flyingRanged = dynamic_cast<RangedEnemy<FlyingEnemyBase>*>(enemy);
            const auto& points = ranged ? ranged->_projectileThrowPoints : flyingRanged->_projectileThrowPoints;
            const std::string& projectile = ranged ? ranged->_projectileTemplate : flyingRanged->_projectileTemplate;
            EXPECT_EQ(static_cast<int>(points.size()), c.throwPoints) << c.id;
            engine::Object* thrown = engine::Templates::Instantiate(projectile);
            EXPECT_NE(thrown->GetComponent<EnemyProjectile>(), nullptr) << c.id;
        }
        // Stays false both for a kind that is no boss and for a boss whose bar is not set, so
        // Werewolf fails if either is lost.
        bool hasBar = false;
        if (auto* b = dynamic_cast<BossEnemy<LandEnemyBase>*>(enemy)) hasBar = static_cast<bool>(b->_lifeBar);
        if (auto* b = dynamic_cast<BossEnemy<RangedEnemy<FlyingEnemyBase>>*>(enemy)) hasBar = static_cast<bool>(b->_lifeBar);
        EXPECT_EQ(hasBar, c.lifeBar) << c.id;
    }
}
