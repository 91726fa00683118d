#include "CombatFixture.h"

#include "battle/enemies/DummyEnemy.h"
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
