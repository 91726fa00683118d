#include "CombatFixture.h"

#include "battle/enemies/DummyEnemy.h"
#include "battle/enemies/KeptEnemy.h"
#include "battle/towers/TowerBehaviour.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace varnok;
using combattest::CombatFixture;

namespace {
// A tower that counts its shots.
class CountingTower : public TowerBehaviour {
public:
    int shots = 0;
    bool IsOnShootAngle() override { return CheckShootAngleForTowersWithMuzzle(); }
    void Shoot() override { ++shots; }
};
} // namespace

class TowerTest : public CombatFixture {
protected:
    CountingTower* MakeTower(const glm::vec3& at = glm::vec3(0.0f)) {
        links.towers["MachineGunTower"] = RuntimeTowerData{BuildingId::MachineGunTower, ItemTier::Normal, 1};
        engine::World::Get().BeginBuild();
        engine::Object* o = engine::Object::Create("Tower");
        engine::Object* head = engine::Object::Create("TurretHead", o);
        head->transform().SetLocalPosition(glm::vec3(0.0f, 0.5f, 0.0f));
        auto* tower = o->AddComponent<CountingTower>();
        tower->BuildingId = BuildingId::MachineGunTower;
        tower->TurretHead.Reset(head);
        tower->RotationSpeed = 360.0f;
        engine::World::Get().EndBuild();
        o->transform().SetPosition(at);
        tower->Initialize();
        tower->DoOnNewlyPlaced();
        return tower;
    }
};

TEST_F(TowerTest, TakesTheNearestLiveEnemyAndKeepsItWhileInRange) {
    CountingTower* tower = MakeTower();
    ASSERT_GT(tower->AttackRange, 1.0f);
    const float r = tower->AttackRange;
    auto* far = LiveEnemy<DummyEnemy>(EnemyId::Wolf, glm::vec3(0.0f, 0.0f, r * 0.8f));
    auto* near = LiveEnemy<DummyEnemy>(EnemyId::Wolf, glm::vec3(r * 0.5f, 0.0f, 0.0f));
    Tick(tower);
    EXPECT_EQ(tower->CurrentTarget.Get(), near);

    // A nearer enemy does not take the target away.
    auto* nearer = LiveEnemy<DummyEnemy>(EnemyId::Wolf, glm::vec3(-0.3f, 0.0f, 0.0f));
    Tick(tower);
    EXPECT_EQ(tower->CurrentTarget.Get(), near);

    // Out of range: dropped at the next step and the nearest in range is taken.
    near->transform().SetPosition(glm::vec3(r + 0.3f, 0.0f, 0.0f));
    Tick(tower);
    EXPECT_EQ(tower->CurrentTarget.Get(), nearer);

    // Killed by someone else: dropped at once through Died.
    EnemyBaseBehaviour::Died.Raise(nearer);
    EXPECT_EQ(tower->CurrentTarget.Get(), nullptr);
    (void)far;
}

// A death reaches the towers aiming at that enemy, through whatever targets they took and
// dropped before, and no other: those let go at once and take the nearest live enemy at their
// next step, the others keep theirs.
TEST_F(TowerTest, ADeathFreesOnlyTheTowersAimingAtThatEnemyAndTheyTakeTheNextNearest) {
    CountingTower* first = MakeTower();
    CountingTower* second = MakeTower();
    CountingTower* moved = MakeTower();
    CountingTower* far = MakeTower(glm::vec3(40.0f, 0.0f, 0.0f));
    CountingTower* gone = MakeTower();
    const float r = first->AttackRange;
    auto* dying = LiveEnemy<DummyEnemy>(EnemyId::Wolf, glm::vec3(r * 0.3f, 0.0f, 0.0f));
    auto* next = LiveEnemy<DummyEnemy>(EnemyId::Wolf, glm::vec3(-r * 0.6f, 0.0f, 0.0f));
    auto* elsewhere = LiveEnemy<DummyEnemy>(EnemyId::Wolf, glm::vec3(40.0f, 0.0f, r * 0.5f));
    for (CountingTower* t : {first, second, moved, far, gone}) Tick(t);
    for (CountingTower* t : {first, second, moved, gone}) ASSERT_EQ(t->CurrentTarget.Get(), dying);
    ASSERT_EQ(far->CurrentTarget.Get(), elsewhere);
    EXPECT_EQ(KeptEnemy::KeeperCount(*dying), 4);

    // One tower turns to another enemy, one is torn down.
    moved->CurrentTarget.Reset(next);
    engine::Object::DestroyImmediate(gone->gameObject());
    EXPECT_EQ(KeptEnemy::KeeperCount(*dying), 2);

    Frames(6); // the spawn flash is over
    dying->ApplyDamage(dying->MaxHealth + 1.0f, glm::vec3(0.0f));
    ASSERT_TRUE(FramesUntil([&] { return !dying->IsAlive(); }, 20));
    EXPECT_EQ(first->CurrentTarget.Get(), nullptr);
    EXPECT_EQ(second->CurrentTarget.Get(), nullptr);
    EXPECT_EQ(moved->CurrentTarget.Get(), next);
    EXPECT_EQ(far->CurrentTarget.Get(), elsewhere);
    EXPECT_EQ(KeptEnemy::KeeperCount(*dying), 0);

    Tick(first);
    Tick(second);
    EXPECT_EQ(first->CurrentTarget.Get(), next);
    EXPECT_EQ(second->CurrentTarget.Get(), next);

    // The same enemy back from its pool is a new enemy: nobody aims at it until a query finds it.
    dying->gameObject()->SetActive(true);
    dying->Spawn(nullptr);
    EXPECT_EQ(KeptEnemy::KeeperCount(*dying), 0);
    EXPECT_EQ(KeptEnemy::KeeperCount(*next), 3);
}

// Until it is placed (and after it is taken down) a tower does not hear of deaths, as before.
TEST_F(TowerTest, ATowerThatDoesNotListenKeepsATargetThatDied) {
    CountingTower* tower = MakeTower();
    auto* wolf = LiveEnemy<DummyEnemy>(EnemyId::Wolf, glm::vec3(0.5f, 0.0f, 0.0f));
    Tick(tower);
    ASSERT_EQ(tower->CurrentTarget.Get(), wolf);
    tower->UnSubscribe();
    EnemyBaseBehaviour::Died.Raise(wolf);
    EXPECT_EQ(tower->CurrentTarget.Get(), wolf);
    tower->Subscribe();
    EnemyBaseBehaviour::Died.Raise(wolf);
    EXPECT_EQ(tower->CurrentTarget.Get(), nullptr);
}

// A tower's target and a projectile's (held without hearing of deaths) read as gone the moment
// the enemy is destroyed, whether it ever woke or not, and not only once its memory is freed.
TEST_F(TowerTest, AHeldEnemyThatIsDestroyedIsHeldNoLonger) {
    for (const bool woken : {true, false}) {
        SCOPED_TRACE(woken ? "woken" : "never woken");
        CountingTower* tower = MakeTower();
        DummyEnemy* enemy = nullptr;
        if (woken) {
            enemy = LiveEnemy<DummyEnemy>(EnemyId::Wolf, glm::vec3(0.5f, 0.0f, 0.0f));
        } else {
            engine::Object* o = engine::Object::Create("Sleeping enemy");
            o->SetActive(false);
            enemy = o->AddComponent<DummyEnemy>();
        }
        KeptEnemy unheard;
        tower->CurrentTarget.Reset(enemy);
        unheard.Reset(enemy);
        ASSERT_EQ(tower->CurrentTarget.Get(), enemy);
        ASSERT_EQ(unheard.Get(), enemy);
        ASSERT_EQ(tower->CurrentTarget.AsRef().Get(), enemy);

        engine::Object::DestroyImmediate(enemy->gameObject());
        EXPECT_EQ(tower->CurrentTarget.Get(), nullptr);
        EXPECT_FALSE(tower->CurrentTarget);
        EXPECT_EQ(unheard.Get(), nullptr);
        EXPECT_EQ(tower->CurrentTarget.AsRef().Get(), nullptr);
        Tick(tower); // the enemy's memory goes; the tower finds nobody and holds nobody
        EXPECT_EQ(tower->CurrentTarget.Get(), nullptr);
        EXPECT_EQ(unheard.Get(), nullptr);
        engine::Object::DestroyImmediate(tower->gameObject());
    }
}

TEST_F(TowerTest, FiresAtMostOncePerIntervalAndAtOnceAfterALongWait) {
    CountingTower* tower = MakeTower();
    Tick(tower, 100); // two seconds without a target
    EXPECT_EQ(tower->shots, 0);
    LiveEnemy<DummyEnemy>(EnemyId::Wolf, glm::vec3(0.0f, 0.0f, 1.0f));
    tower->TurretHead->transform().SetRotation(glm::quat(1, 0, 0, 0)); // already facing it
    Tick(tower);
    EXPECT_EQ(tower->shots, 1) << "a tower that waited fires on the first aimed frame";
    const int frames = static_cast<int>(std::round(10.0f / tower->AttackSpeed / 0.02f));
    Tick(tower, frames); // ten intervals
    EXPECT_GE(tower->shots, 10);
    EXPECT_LE(tower->shots, 11);
}

TEST_F(TowerTest, AStoppedTowerNeitherTurnsNorTargetsNorFires) {
    CountingTower* tower = MakeTower();
    tower->Stop();
    LiveEnemy<DummyEnemy>(EnemyId::Wolf, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat before = tower->TurretHead->transform().Rotation();
    Tick(tower, 50);
    EXPECT_EQ(tower->CurrentTarget.Get(), nullptr);
    EXPECT_EQ(tower->shots, 0);
    EXPECT_FLOAT_EQ(glm::dot(before, tower->TurretHead->transform().Rotation()), 1.0f);
}

TEST_F(TowerTest, ATargetStraightAboveLeavesTheHeadWhole) {
    CountingTower* tower = MakeTower();
    auto* above = LiveEnemy<DummyEnemy>(EnemyId::Wolf, glm::vec3(0.0f, 0.5f, 0.0f));
    Tick(tower);
    ASSERT_EQ(tower->CurrentTarget.Get(), above);
    Tick(tower, 5);
    const glm::quat q = tower->TurretHead->transform().Rotation();
    EXPECT_FALSE(std::isnan(q.w) || std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z));
}
