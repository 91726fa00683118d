/*
 * Runs pooled enemy kinds against a real base and compares the harm they do with the loaded
 * configuration. The set-up creates the level object, the base and the pools; a test then takes an
 * enemy from its pool, places it at a distance and runs frames until it acts. Thrown projectiles
 * are counted as children of the level object, while damage is read from the base's health.
 * Further tests cover a projectile at high game speed and the emptying of the ammunition pools.
 */
#include "CombatFixture.h"

#include "battle/ammo/AmmoPool.h"
#include "battle/coins/GoldBehaviour.h"
#include "battle/enemies/EnemyAttacks.h"
#include "battle/enemies/EnemyProjectile.h"
#include "battle/enemies/EnemyTemplates.h"
#include "battle/enemies/LandEnemyBase.h"
#include "core/pool/TvkPoolController.h"
#include "data/config/enemies/EnemyConfiguration.h"

#include <gtest/gtest.h>

using namespace varnok;
using combattest::CombatFixture;

// The shipped enemy kinds, from their templates and animation data, against a real base.
class EnemyKindsTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        // Projectiles are looked for among this object's children, so the links need it before an
        // enemy can throw.
        links.levelObject = engine::Object::Create("Level");
        engine::Object* o = engine::Object::Create("Base");
        base = o->AddComponent<BaseBuildingBehaviour>();
        base->Initialize(-1.0f);
        engine::Object* pools = engine::Object::Create("Pools", host);
        auto* controller = pools->AddComponent<TvkPoolController>();
        // The orders are entered before the controller is initialised, so that it starts with
        // them. Each enemy kind is ordered with 1, which matters to the boss test, where the same
        // werewolf has to come back.
        controller->_templatePoolOrders.Set("GoldBehaviour", PoolElementData{"Battle/Coin", 4});
        for (const char* id : {"Blossom", "Bomb", "Werewolf"})
            controller->_templatePoolOrders.Set(id, PoolElementData{EnemyTemplates::TemplateNameOf(EnemyId(id)), 1});
        GameSystemManager::InitializeSystem(*controller);
    }
    // From its pool, walking straight at the base from `distance` away along +z.
    EnemyBaseBehaviour* Spawn(const char* id, float distance) {
        // Unlike LiveEnemy, this leaves the spawn phase running: it ends with the enemy's own
        // clip, or when a test calls OnSpawnCompleted.
        auto* enemy = TvkPoolForTemplates::TakeFromPoolByPoolKey<EnemyBaseBehaviour>(id, nullptr, true);
        enemy->transform().SetPosition({0.0f, 0.0f, distance});
        enemy->Spawn(nullptr);
        return enemy;
    }
    // Looks at direct children only, and a projectile that has landed drops out of the count.
    int Projectiles() const {
        int n = 0;
        for (engine::Transform* child : links.levelObject->transform().Children())
            n += child->gameObject()->GetComponent<EnemyProjectile>() ? 1 : 0;
        return n;
    }
    // Read from the configuration, so the expected damage follows the data when the enemy's values
    // are changed.
    float Damage(const char* id) const { return configuration->EnemyConfiguration().GetEnemySpecification(EnemyId(id)).BaseDamage; }
    BaseBuildingBehaviour* base = nullptr;
};

TEST_F(EnemyKindsTest, ARangedKindThrowsOneProjectilePerThrowPointEachCarryingItsFullDamage) {
    EnemyBaseBehaviour* blossom = Spawn("Blossom", 3.0f);
    const float full = base->Health();
    int most = 0;
    // Stops at the first frame that shows a projectile, so a count of two also proves that both
    // were thrown in the same frame.
    for (int i = 0; i < 200 && most == 0; ++i) {
        Frames(1);
        most = std::max(most, Projectiles());
    }
    EXPECT_TRUE(blossom->SpawnCompleted()) << "its spawn clip ended";
    EXPECT_TRUE(blossom->IsBaseInRange);
    ASSERT_EQ(most, 2) << "two throw points";
    EXPECT_FLOAT_EQ(base->Health(), full) << "the thrower itself deals nothing";
    FramesUntil([&] { return Projectiles() == 0; }, 200);
    // With D as the damage of one projectile, the allowed range reaches from two hits to three:
    // full - 3D to full - 2D, give or take 0.01. The upper limit below makes sure that at least
    // two have landed.
    EXPECT_NEAR(base->Health(), full - 2.0f * Damage("Blossom"), Damage("Blossom") * 2.0f * 0.5f + 0.01f)
        << "both arrive (later throws may follow)";
    EXPECT_LE(base->Health(), full - 2.0f * Damage("Blossom") + 0.01f);
}

TEST_F(EnemyKindsTest, ABombHitsTheBaseOnceDiesAtOnceAndPaysItsCoins) {
    int died = 0, coins = 0;
    // Both handlers write to local variables by reference, so the connections must not outlive
    // this test body.
    engine::ScopedConnection a = EnemyBaseBehaviour::Died.Subscribe([&](EnemyBaseBehaviour*) { ++died; });
    engine::ScopedConnection b = GoldBehaviour::CollectedAt.Subscribe([&](glm::vec3, int value) { coins += value; });
    const float full = base->Health();
    EnemyBaseBehaviour* bomb = Spawn("Bomb", 0.5f);
    FramesUntil([&] { return died > 0; }, 300);
    EXPECT_EQ(died, 1);
    EXPECT_FALSE(bomb->IsAlive());
    EXPECT_FLOAT_EQ(base->Health(), full - Damage("Bomb"));
    // Leaves time for the coins to be collected, and for a second explosion or death to show
    // itself if there were one.
    Frames(120);
    EXPECT_EQ(died, 1);
    EXPECT_FLOAT_EQ(base->Health(), full - Damage("Bomb")) << "once";
    EXPECT_EQ(coins, configuration->EnemyConfiguration().GetEnemySpecification(EnemyId::Bomb).BaseCoinAmountToBeDropped);
}

TEST_F(EnemyKindsTest, TheBossBarIsFullAtEverySpawnAndFollowsTheHealth) {
    EnemyBaseBehaviour* werewolf = Spawn("Werewolf", 20.0f);
    // The pool hands out the common base type, so the cast is needed to reach the life bar.
    auto* boss = dynamic_cast<BossEnemy<LandEnemyBase>*>(werewolf);
    ASSERT_TRUE(boss && boss->_lifeBar);
    EXPECT_FLOAT_EQ(boss->_lifeBar->Value(), 1.0f);
    // Ends the spawn phase by hand so that the hits count. A blow of a quarter of the maximum then
    // leaves the bar at 0.75.
    werewolf->OnSpawnCompleted();
    werewolf->ApplyDamage(werewolf->MaxHealth * 0.25f, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(boss->_lifeBar->Value(), 0.75f);
    werewolf->ApplyDamage(werewolf->MaxHealth, glm::vec3(0.0f));
    // Gives the dead boss time to return to its pool before it is asked for again.
    Frames(10);
    ASSERT_FALSE(werewolf->IsAlive());
    EXPECT_EQ(Spawn("Werewolf", 20.0f), werewolf) << "the same pooled instance comes again";
    EXPECT_FLOAT_EQ(boss->_lifeBar->Value(), 1.0f);
}

// A frame of 0.25 s at time scale 4 is one second of game time, so a single step is longer than
// the whole way to the base. The projectile has to land within four such frames and deal its 7
// damage once.
TEST_F(EnemyKindsTest, AThrownProjectileNeverOvershootsTheBaseAtHighGameSpeed) {
    engine::Object* o = engine::Templates::Instantiate(EnemyTemplates::ProjectileTemplate, links.levelObject);
    o->GetComponent<EnemyProjectile>()->Initialize(7.0f);
    o->transform().SetPosition({0.0f, 0.5f, 2.0f});
    // Turns false once the object is destroyed, which ends the loop below and serves as the sign
    // of landing.
    engine::Ref<engine::Object> ref(o);
    const float full = base->Health();
    engine::Time::SetTimeScale(4.0f);
    engine::Time::SetFixedFrameTime(0.25f); // 4 units a frame against 2 to go
    for (int i = 0; i < 4 && ref; ++i) engine::Application::Get().RunFrame(0.25f);
    // Time scale and frame length are global, so both are put back for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetFixedFrameTime(0.02f);
    EXPECT_FALSE(ref) << "it landed instead of swinging past the base";
    EXPECT_FLOAT_EQ(base->Health(), full - 7.0f);
}

TEST_F(EnemyKindsTest, TheAmmunitionPoolsAreEmptiedWhenTheBattleSceneGoes) {
    auto* pool = StartSystem<AmmoPool>("AmmoPool");
    ASSERT_TRUE(AmmoPool::HasPool(AmmoType::RocketAmmo));
    // Shows that there was something to empty; otherwise the zero counts after Shutdown would
    // prove nothing.
    EXPECT_GT(AmmoPool::CountInPool(AmmoType::RocketAmmo), 0);
    pool->Shutdown();
    for (AmmoType type : {AmmoType::CatapultAmmo, AmmoType::MortarAmmo, AmmoType::RocketAmmo, AmmoType::MachineGunAmmo,
                          AmmoType::GrenadeAmmo}) {
        EXPECT_FALSE(AmmoPool::HasPool(type)) << ToString(type);
        EXPECT_EQ(AmmoPool::CountInPool(type), 0);
    }
}
