#include "CombatFixture.h"

#include "battle/ammo/AmmoPool.h"
#include "battle/ammo/CatapultAmmo.h"
#include "battle/effects/ParticlePoolController.h"
#include "battle/enemies/DummyEnemy.h"

#include "support/Allocations.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace varnok;
using combattest::CombatFixture;

class AmmoTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        pool = StartSystem<AmmoPool>("AmmoPool");
    }
    AmmoPool* pool = nullptr;
};

TEST_F(AmmoTest, AProjectileGoesBackOnceWhateverEndsItInOneStep) {
    auto* wolf = LiveEnemy<DummyEnemy>(EnemyId::Wolf, glm::vec3(3.0f, 0.0f, 0.0f));
    const int before = AmmoPool::CountInPool(AmmoType::RocketAmmo);
    Ammo* rocket = pool->Get(AmmoType::RocketAmmo);
    EXPECT_EQ(AmmoPool::CountInPool(AmmoType::RocketAmmo), before - 1);
    rocket->Fire(wolf, 10.0f, 0.0f);
    // The target dies, the timer runs out and a contact comes, all in one step.
    EnemyBaseBehaviour::Died.Raise(wolf);
    rocket->BoomTimer = -1.0f;
    rocket->OnTriggerEnter(wolf->_selfCollider.Get());
    rocket->FixedUpdate();
    pool->Return(rocket);
    EXPECT_EQ(AmmoPool::CountInPool(AmmoType::RocketAmmo), before);
    // Handed out once: two takes never give the same object.
    EXPECT_NE(pool->Get(AmmoType::RocketAmmo), pool->Get(AmmoType::RocketAmmo));
}

// A pool that runs dry makes a projectile (or an arc) for the take and keeps room for it, so
// giving them all back and cycling them again at that peak allocates nothing: only the making
// of each new one does.
TEST_F(AmmoTest, APoolGrownToItsPeakTakesAndGivesBackWithoutAllocating) {
    const struct {
        const char* name;
        std::function<engine::Component*()> get;
        std::function<void(engine::Component*)> giveBack;
        std::function<int()> waiting;
    } cases[] = {
        {"rockets", [&] { return pool->Get(AmmoType::RocketAmmo); }, [&](engine::Component* c) { pool->Return(static_cast<Ammo*>(c)); },
         [] { return AmmoPool::CountInPool(AmmoType::RocketAmmo); }},
        {"tesla arcs", [&] { return pool->GetTeslaAmmo(); }, [&](engine::Component* c) { pool->ReturnTeslaAmmo(static_cast<TeslaAmmo*>(c)); },
         [&] { return pool->CountTeslaAmmoInPool(); }},
    };
    const int peak = AmmoPool::_poolSize * 3 + 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<engine::Component*> taken;
        taken.reserve(static_cast<std::size_t>(peak));
        auto takeAll = [&] {
            for (int i = 0; i < peak; ++i) taken.push_back(c.get());
        };
        auto giveAllBack = [&] {
            for (engine::Component* a : taken) c.giveBack(a);
            taken.clear();
        };
        takeAll();
        EXPECT_EQ(allocations::During(giveAllBack), 0);
        EXPECT_EQ(c.waiting(), peak);
        EXPECT_EQ(allocations::During([&] {
                      for (int r = 0; r < 50; ++r) {
                          takeAll();
                          giveAllBack();
                      }
                  }),
                  0);
        EXPECT_EQ(c.waiting(), peak) << "no more made than were out at once";
    }
}

// A pool counts what it has made: those it starts with, and one more for each take while it is
// empty; so what it has made less what waits in it is what is out (flying, or lost).
TEST_F(AmmoTest, APoolCountsWhatItHasMadeAndSoWhatIsOut) {
    const AmmoType type = AmmoType::RocketAmmo;
    EXPECT_EQ(AmmoPool::CountMade(type), AmmoPool::_poolSize);
    std::vector<Ammo*> out;
    for (int i = 0; i < AmmoPool::_poolSize + 3; ++i) out.push_back(pool->Get(type));
    EXPECT_EQ(AmmoPool::CountMade(type), AmmoPool::_poolSize + 3);
    EXPECT_EQ(AmmoPool::CountMade(type) - AmmoPool::CountInPool(type), static_cast<int>(out.size()));
    for (int i = 0; i < 5; ++i) {
        pool->Return(out.back());
        out.pop_back();
    }
    out.push_back(pool->Get(type));
    EXPECT_EQ(AmmoPool::CountMade(type), AmmoPool::_poolSize + 3) << "a waiting one was taken";
    EXPECT_EQ(AmmoPool::CountMade(type) - AmmoPool::CountInPool(type), static_cast<int>(out.size()));
    EXPECT_EQ(AmmoPool::CountMade(AmmoType::MachineGunAmmo), AmmoPool::_poolSize) << "each type counts its own";
}

TEST_F(AmmoTest, RadiusZeroHitsOnlyTheTouchedEnemy) {
    auto* hit = LiveEnemy<DummyEnemy>(EnemyId::Wolf, glm::vec3(3.0f, 0.0f, 0.0f));
    auto* beside = LiveEnemy<DummyEnemy>(EnemyId::Wolf, glm::vec3(3.2f, 0.0f, 0.0f));
    Ammo* bullet = pool->Get(AmmoType::MachineGunAmmo);
    bullet->Fire(hit, 10.0f, 0.0f);
    bullet->OnTriggerEnter(hit->_selfCollider.Get());
    EXPECT_FLOAT_EQ(hit->Health(), hit->MaxHealth - 10.0f);
    EXPECT_FLOAT_EQ(beside->Health(), beside->MaxHealth);
}

// What a query or a contact reports turns into its enemy only for a collider on the enemy's
// own object, living or not; a hit on anything else is ignored.
TEST_F(AmmoTest, AColliderLeadsToTheEnemyOfItsObjectAndAHitOnAnythingElseIsIgnored) {
    auto* wolf = LiveEnemy<DummyEnemy>(EnemyId::Wolf, glm::vec3(3.0f, 0.0f, 0.0f));
    auto* pooled = MakeEnemy<DummyEnemy>(EnemyId::Wolf, glm::vec3(6.0f, 0.0f, 0.0f)); // never spawned
    engine::Object* ground = engine::Object::Create("Ground");
    ground->transform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
    auto* groundCollider = ground->AddComponent<engine::BoxCollider>();
    engine::Object* part = engine::Object::Create("Part", wolf->gameObject());
    auto* partCollider = part->AddComponent<engine::BoxCollider>();
    // Built asleep: it wakes only with its object, yet it is found like any other.
    engine::Object* asleep = engine::Object::Create("Asleep");
    asleep->SetActive(false);
    auto* asleepCollider = asleep->AddComponent<engine::BoxCollider>();
    auto* asleepEnemy = asleep->AddComponent<DummyEnemy>();
    struct Case {
        const char* what;
        const engine::Collider* collider;
        EnemyBaseBehaviour* enemy;
    };
    const Case cases[] = {
        {"the enemy's own collider", wolf->_selfCollider.Get(), wolf},
        {"an enemy in its pool", pooled->_selfCollider.Get(), pooled},
        {"an enemy that never woke", asleepCollider, asleepEnemy},
        {"the ground", groundCollider, nullptr},
        {"a collider on a part under the enemy", partCollider, nullptr},
        {"no collider", nullptr, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(EnemyBaseBehaviour::FromCollider(c.collider), c.enemy) << c.what;

    // A shot that lands on the ground damages nobody.
    Ammo* bullet = pool->Get(AmmoType::MachineGunAmmo);
    bullet->Fire(wolf, 10.0f, 0.0f);
    bullet->OnTriggerEnter(groundCollider);
    EXPECT_FLOAT_EQ(wolf->Health(), wolf->MaxHealth);
    EXPECT_TRUE(bullet->InPool());

    // A destroyed enemy is no longer reported once the frame has let it go.
    const engine::Collider* collider = pooled->_selfCollider.Get();
    engine::Object::Destroy(pooled);
    Frames(1);
    EXPECT_EQ(EnemyBaseBehaviour::FromCollider(collider), nullptr);
}

TEST_F(AmmoTest, ABlastHitsAtMostItsCap) {
    std::vector<DummyEnemy*> crowd;
    for (int i = 0; i < 10; ++i) crowd.push_back(LiveEnemy<DummyEnemy>(EnemyId::Wolf, glm::vec3(0.1f * i, 0.0f, 0.0f)));
    Ammo* grenade = pool->Get(AmmoType::GrenadeAmmo);
    grenade->Fire(crowd[0], 5.0f, 3.0f);
    grenade->OnTriggerEnter(crowd[0]->_selfCollider.Get());
    int hit = 0;
    for (auto* e : crowd) hit += e->Health() < e->MaxHealth ? 1 : 0;
    EXPECT_EQ(hit, 7);
}

TEST(CatapultAmmoTest, TheLaunchVelocityLandsOnTheTargetInHalfASecond) {
    const glm::vec3 gravity(0.0f, -9.81f, 0.0f);
    const glm::vec3 from(1.0f, 0.5f, 2.0f), to(4.0f, 0.0f, 6.0f);
    const glm::vec3 v = CatapultAmmo::BallisticVelocity(from, to, 0.5f, gravity);
    const glm::vec3 landed = from + v * 0.5f + 0.5f * gravity * 0.25f;
    EXPECT_NEAR(landed.x, to.x, 1e-4f);
    EXPECT_NEAR(landed.y, to.y, 1e-4f);
    EXPECT_NEAR(landed.z, to.z, 1e-4f);
    const glm::vec3 straightUp = CatapultAmmo::BallisticVelocity(from, from + glm::vec3(0, 1, 0), 0.5f, gravity);
    EXPECT_FLOAT_EQ(straightUp.x, 0.0f);
    EXPECT_FLOAT_EQ(straightUp.z, 0.0f);
}

class ParticlePoolTest : public CombatFixture {};

TEST_F(ParticlePoolTest, AnEmptyQueueSkipsTheEffect) {
    auto* particles = StartSystem<ParticlePoolController>("ParticlePoolController");
    auto& bombs = particles->QueueOf(PoolableParticleKey::EnemyBombExplosion);
    ASSERT_EQ(bombs.Count(), 4);
    for (int i = 0; i < 5; ++i) particles->SpawnEnemyBombExplosionParticleAt(glm::vec3(static_cast<float>(i), 0, 0));
    EXPECT_EQ(bombs.Count(), 0) << "the fifth found nothing and was dropped";
    Frames(200); // every copy's duration has passed
    EXPECT_EQ(bombs.Count(), 4);
    auto& drops = particles->QueueOf(PoolableParticleKey::BuildDrop);
    particles->SpawnBuildDropParticleAt(glm::vec3(0.0f));
    particles->SpawnBuildDropParticleAt(glm::vec3(1.0f));
    EXPECT_EQ(drops.Count(), 0);
}
