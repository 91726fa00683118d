/*
 * Builds towers on their own models in a small running battle and checks what their shots do to
 * enemies, projectile pools and memory use. Place puts a tower together and brings it into play,
 * PlaceKind picks the class for an id, and Target supplies an enemy that outlives the firing. The
 * tests then tick the tower and read the outcome from enemy health, pool counts, muzzle indices
 * and the positions of moving parts. Loops over several kinds destroy their tower and enemies and
 * run a frame before the next kind. A tick is 0.02 s, so 170 ticks are 3.4 s.
 */
#include "CombatFixture.h"

#include "battle/ammo/AmmoPool.h"
#include "battle/building/BuildableObjectBehaviour.h"
#include "battle/ammo/LaserBeam.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "battle/effects/ParticlePoolController.h"
#include "battle/enemies/DummyEnemy.h"
#include "battle/towers/CatapultTower.h"
#include "battle/towers/DoubleRocketTower.h"
#include "battle/towers/FlameThrower.h"
#include "battle/towers/GrenadeLauncher.h"
#include "battle/towers/IceTower.h"
#include "battle/towers/LaserTower.h"
#include "battle/towers/MachineGunTower.h"
#include "battle/towers/MortarTower.h"
#include "battle/towers/MuzzleController.h"
#include "battle/towers/TeslaTower.h"
#include "battle/towers/TowerRig.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/ModelLibrary.h"

#include "support/Allocations.h"

#include <functional>

#include <gtest/gtest.h>

using namespace varnok;
using combattest::CombatFixture;

// Each tower kind on its own model, wired by the rig, firing at real enemies.
class TowerKindsTest : public CombatFixture {
protected:
    // The base set-up has to come first; the ammunition pool must be running before a tower fires,
    // and the tests read its counts.
    void SetUp() override {
        CombatFixture::SetUp();
        StartSystem<AmmoPool>("AmmoPool");
        StartSystem<ParticlePoolController>("ParticlePoolController");
    }
    // The one id serves as key of the tower record, name of the object, name of the model and
    // source of the BuildingId, so it has to be valid for all four. Building, wiring, positioning,
    // Initialize and DoOnNewlyPlaced follow in that order, and the tower comes back ready to be
    // ticked.
    template <class T> T* Place(const std::string& id, const glm::vec3& at = glm::vec3(0.0f)) {
        // Entered before the tower exists, so the record is there whenever the tower looks for it.
        links.towers[id] = RuntimeTowerData{BuildingId(id), ItemTier::Normal, 1};
        engine::World::Get().BeginBuild();
        engine::Object* o = engine::Object::Create(id);
        engine::Object* body = engine::Object::Create("MainBody", o);
        engine::Object* model = engine::ModelLibrary::Instantiate(id, body);
        T* tower = o->AddComponent<T>();
        tower->BuildingId = BuildingId(id);
        auto* buildable = o->AddComponent<BuildableObjectBehaviour>();
        buildable->MainBody.Reset(body);
        // The references between tower, building behaviour and body are set inside the build
        // bracket, before Initialize runs.
        tower->_buildableObjectBehaviour.Reset(buildable);
        // A high turning speed, so that aiming uses up few of the ticks a test allows for firing.
        tower->RotationSpeed = 3600.0f;
        // Dress works on the finished tower component and the model's ModelInstance, so both must
        // exist by now. The instance is dereferenced unchecked: the id has to name a model that
        // carries one on its top object.
        TowerRig::Dress(*tower, *model->GetComponent<engine::ModelInstance>());
        engine::World::Get().EndBuild();
        o->transform().SetPosition(at);
        tower->Initialize();
        tower->DoOnNewlyPlaced();
        return tower;
    }
    // Ids and class names differ for some kinds: "RocketTower" gives a DoubleRocketTower and
    // "GrenadeLauncherTower" a GrenadeLauncher. An id without a line here records a failure and
    // yields null, and the tests use the result unchecked, so a new kind needs its line before a
    // test names it.
    TowerBehaviour* PlaceKind(const std::string& id, const glm::vec3& at = glm::vec3(0.0f)) {
        if (id == "MachineGunTower") return Place<MachineGunTower>(id, at);
        if (id == "RocketTower") return Place<DoubleRocketTower>(id, at);
        if (id == "MortarTower") return Place<MortarTower>(id, at);
        if (id == "GrenadeLauncherTower") return Place<GrenadeLauncher>(id, at);
        if (id == "CatapultTower") return Place<CatapultTower>(id, at);
        if (id == "FlameThrower") return Place<FlameThrower>(id, at);
        if (id == "IceTower") return Place<IceTower>(id, at);
        if (id == "LaserTower") return Place<LaserTower>(id, at);
        if (id == "TeslaTower") return Place<TeslaTower>(id, at);
        ADD_FAILURE() << "no tower kind " << id;
        return nullptr;
    }
    // The health is far above what a test's shots take, so the enemy stays a target throughout and
    // its loss can be measured. Floats near 1e7 lie 1 apart, so a hit of less than half a point
    // would not show.
    DummyEnemy* Target(const glm::vec3& at) {
        auto* e = LiveEnemy<DummyEnemy>(EnemyId::TrainingDummy, at);
        e->SetHealth(1e7f);
        return e;
    }
};

TEST_F(TowerKindsTest, ProjectileTowersFireTheirOwnAmmunitionAtTheTarget) {
    struct Case {
        std::string id;
        AmmoType ammo;
    };
    // Each id is paired with the pool its projectiles must come from; a tower drawing on another
    // kind's pool would leave this count unchanged and fail.
    const Case cases[] = {{"MachineGunTower", AmmoType::MachineGunAmmo}, {"RocketTower", AmmoType::RocketAmmo},
                          {"MortarTower", AmmoType::MortarAmmo}, {"GrenadeLauncherTower", AmmoType::GrenadeAmmo},
                          {"CatapultTower", AmmoType::CatapultAmmo}};
    for (const Case& c : cases) {
        TowerBehaviour* tower = PlaceKind(c.id);
        // At 0.6 of the attack range the enemy is within reach wherever the tower's data sets that
        // range.
        auto* enemy = Target({0.0f, 0.0f, tower->AttackRange * 0.6f});
        const int waiting = AmmoPool::CountInPool(c.ammo);
        const float health = enemy->Health();
        // The lowest count seen is kept because projectiles go back to the pool after they land.
        // With 20 waiting, a count running 20, 19, 20 ends where it began, and only the minimum of
        // 19 shows the shot.
        int fewest = waiting;
        for (int i = 0; i < 170; ++i) {
            Tick(tower);
            fewest = std::min(fewest, AmmoPool::CountInPool(c.ammo));
        }
        EXPECT_EQ(tower->CurrentTarget.Get(), enemy) << c.id;
        EXPECT_LT(fewest, waiting) << c.id << " takes its projectiles from its own pool";
        EXPECT_LT(enemy->Health(), health) << c.id << ": its projectiles strike";
        engine::Object::Destroy(tower->gameObject());
        engine::Object::Destroy(enemy->gameObject());
        // Both objects were only marked by Destroy; the frame lets them go before the next kind is
        // placed at the same spot.
        Frames(1);
    }
}

// A tower placed in the middle of a battle, after others of its kind have fired, fires its
// first shots without allocating: its effects get their room when it is built, and its
// projectiles and arcs come from pools that hold what the battle has had out at once.
TEST_F(TowerKindsTest, ATowerPlacedMidBattleFiresItsFirstShotsWithoutAllocating) {
    for (const std::string id : {"MachineGunTower", "RocketTower", "MortarTower", "GrenadeLauncherTower", "CatapultTower",
                                 "FlameThrower", "IceTower", "LaserTower", "TeslaTower"}) {
        SCOPED_TRACE(id);
        // The first tower brings the pools up to what this kind has out at once, so the second one
        // is measured in a battle that has already seen such shots.
        TowerBehaviour* first = PlaceKind(id);
        auto* enemy = Target({0.0f, 0.0f, first->AttackRange * 0.6f});
        const float full = enemy->Health();
        Tick(first, 170);
        // An assertion rather than an expectation: if the first tower never fired, the pools were
        // not exercised and the count below would prove nothing.
        ASSERT_LT(enemy->Health(), full) << "the first one fired";
        // Switched off, the first tower can no longer hurt the enemy, so any health lost after the
        // second reading is the new tower's work.
        first->gameObject()->SetActive(false);
        Frames(100); // its shots land or burn out and go back to their pools
        TowerBehaviour* placed = PlaceKind(id);
        // These frames run outside the counted stretch, so work left over from placing the tower
        // is not charged to its shots.
        Frames(2);
        const float before = enemy->Health();
        // Only the ticks are inside the counted call. The health check after it makes sure that
        // the zero comes from a tower that fired, not from an idle one.
        EXPECT_EQ(allocations::During([&] { Tick(placed, 170); }), 0);
        EXPECT_LT(enemy->Health(), before) << "the new one fired";
        engine::Object::Destroy(first->gameObject());
        engine::Object::Destroy(placed->gameObject());
        engine::Object::Destroy(enemy->gameObject());
        Frames(1);
    }
}

// The muzzle index keeps rising instead of wrapping at the number of tubes, so its remainder by 2
// names the tube. Indices 0, 1, 2, 3 before the four shots give tubes 0, 1, 0, 1.
TEST_F(TowerKindsTest, TheRocketPodFiresFromItsTubesInTurn) {
    auto* pod = Place<DoubleRocketTower>("RocketTower");
    ASSERT_EQ(pod->_muzzles.size(), 2u) << "the rocket tower carries the twin pod";
    Target({0.0f, 0.0f, pod->AttackRange * 0.5f});
    std::vector<int> order;
    // Ends at the fourth shot; the limit of 400 ticks, 8 s, keeps a pod that stops firing from
    // hanging the test.
    for (int i = 0; i < 400 && order.size() < 4; ++i) {
        const int before = pod->MuzzleIndex();
        Tick(pod);
        // The index is read before the tick because a shot moves it on: a change from 2 to 3 means
        // that tube 0 has just fired.
        if (pod->MuzzleIndex() != before) order.push_back(before % 2);
    }
    ASSERT_EQ(order.size(), 4u) << "the pod keeps firing";
    EXPECT_EQ(order, (std::vector<int>{0, 1, 0, 1}));
}

// The drum has three muzzles but the index is expected to reach 4, so it counts shots and does not
// wrap; the fourth shot comes after a full turn.
TEST_F(TowerKindsTest, TheGrenadeLauncherTurnsItsDrumMuzzleByMuzzle) {
    auto* launcher = Place<GrenadeLauncher>("GrenadeLauncherTower");
    ASSERT_TRUE(launcher->_muzzleController);
    ASSERT_EQ(launcher->_muzzleController->_muzzleBehaviours.size(), 3u);
    Target({0.0f, 0.0f, launcher->AttackRange * 0.5f});
    int shots = 0;
    for (int i = 0; i < 600 && shots < 4; ++i) {
        const int before = launcher->_muzzleController->Index();
        Tick(launcher);
        // Adds the advance of the index, not just whether it moved, so a tick that turned the drum
        // by two muzzles would overshoot the expected 4.
        shots += launcher->_muzzleController->Index() - before;
    }
    EXPECT_EQ(shots, 4);
    EXPECT_EQ(launcher->_muzzleController->Index(), 4) << "one muzzle per shot, round the drum";
}

// A muzzle kicks back and returns to rest with its launcher's ticks, whoever starts the kick:
// a shot, the muzzle itself while the launcher idles, or a muzzle joining the drum later.
TEST_F(TowerKindsTest, ALaunchersMuzzlesKickAndComeToRestWhoeverStartsTheKick) {
    auto* launcher = Place<GrenadeLauncher>("GrenadeLauncherTower");
    MuzzleController* drum = launcher->_muzzleController.Get();
    ASSERT_NE(drum, nullptr);
    ASSERT_EQ(drum->_muzzleBehaviours.size(), 3u);
    // Local positions leave out the turning of the head, so a difference is the kick alone.
    auto at = [](MuzzleBehaviour* m) { return m->transform().LocalPosition(); };
    MuzzleBehaviour* second = drum->_muzzleBehaviours[1].Get();
    const glm::vec3 rest = at(second);
    Tick(launcher, 30); // no enemy: nothing kicks
    // Compared exactly, here and after the kicks: a muzzle must return to the very position it
    // left, or small errors would add up over many shots.
    EXPECT_EQ(at(second), rest);

    // Starts the kick on the muzzle itself, with no shot and no enemy. Three ticks, 0.06 s, must
    // bring it more than 0.1 back along z, and thirty more must finish the return.
    second->PlayShootAnimTween();
    Tick(launcher, 3);
    EXPECT_LT(at(second).z, rest.z - 0.1f) << "kicked back by the launcher's ticks";
    Tick(launcher, 30);
    EXPECT_EQ(at(second), rest) << "and back at rest";

    // Made after the tower was dressed and initialised, so this muzzle is known to the launcher
    // only through the drum's list. Its rest is z = 2, and the kick has to take it below 1.9.
    engine::Object* part = engine::Object::Create("ExtraMuzzle", drum->gameObject());
    part->transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 2.0f));
    auto* extra = part->AddComponent<MuzzleBehaviour>();
    drum->_muzzleBehaviours.emplace_back(extra);
    extra->PlayShootAnimTween();
    Tick(launcher, 3);
    EXPECT_LT(at(extra).z, 2.0f - 0.1f) << "a muzzle that joined the drum kicks too";
    Tick(launcher, 30);
    EXPECT_EQ(at(extra), glm::vec3(0.0f, 0.0f, 2.0f));

    MuzzleBehaviour* first = drum->_muzzleBehaviours[0].Get();
    const glm::vec3 firstRest = at(first);
    Target({0.0f, 0.0f, launcher->AttackRange * 0.5f});
    // Runs until the first shot moves the index from 0 to 1, which means that muzzle 0 fired.
    for (int i = 0; i < 600 && drum->Index() == 0; ++i) Tick(launcher);
    ASSERT_EQ(drum->Index(), 1) << "the launcher fired";
    // One more tick gives the kick time to move the muzzle before its position is read.
    Tick(launcher);
    EXPECT_LT(at(first).z, firstRest.z) << "the shot's muzzle kicks";
    Tick(launcher, 30);
    EXPECT_EQ(at(first), firstRest) << "and comes back to rest";

    // At rest the drum stays still until the next shot, here one of the model's animation
    // event, which kicks the next muzzle in turn.
    launcher->AttackSpeed = 1e-3f;
    // An attack speed of 1e-3 makes the interval between shots 1000 s, so the tower cannot fire on
    // its own during these 60 ticks, or 1.2 s.
    Tick(launcher, 60);
    EXPECT_EQ(drum->Index(), 1);
    EXPECT_EQ(at(first), firstRest);
    EXPECT_EQ(at(second), rest);
    // The index stands at 1, so this shot belongs to the second muzzle; it goes through although
    // the fire timer is not due.
    launcher->ShootTrigger();
    ASSERT_EQ(drum->Index(), 2);
    Tick(launcher, 2);
    EXPECT_LT(at(second).z, rest.z - 0.1f) << "the animation's shot kicks the next muzzle";
    Tick(launcher, 30);
    EXPECT_EQ(at(second), rest);
}

// A gun's barrel (and the mortar's shell) kicks at each shot and comes back to rest while the
// tower idles, and kicks again at a shot after any time at rest, whether the aim step or the
// model's animation fires it.
TEST_F(TowerKindsTest, ABarrelKicksAtEachShotAndComesBackToRest) {
    // The function picks out the parts that must move. Its casts hold because PlaceKind builds
    // just that class for the id beside it.
    struct Case {
        std::string id;
        std::function<std::vector<engine::Object*>(TowerBehaviour*)> parts;
    };
    const Case cases[] = {
        {"MachineGunTower", [](TowerBehaviour* t) { return std::vector<engine::Object*>{static_cast<MachineGunTower*>(t)->_barrel.Get()}; }},
        {"MortarTower",
         [](TowerBehaviour* t) {
             auto* mortar = static_cast<MortarTower*>(t);
             return std::vector<engine::Object*>{mortar->_barrel.Get(), mortar->_decorationAmmoInBarrel.Get()};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TowerBehaviour* tower = PlaceKind(c.id);
        // The parts and their rest positions are taken before the first tick, while nothing has
        // kicked yet.
        const std::vector<engine::Object*> parts = c.parts(tower);
        std::vector<glm::vec3> rest;
        for (engine::Object* part : parts) {
            ASSERT_NE(part, nullptr);
            rest.push_back(part->transform().LocalPosition());
        }
        // The two checks leave a gap between them on purpose: a part 1e-4 from rest is neither at
        // rest (limit 1e-5) nor kicked (at least 1e-3), so a barely moving part passes neither.
        auto atRest = [&] {
            for (std::size_t i = 0; i < parts.size(); ++i) {
                if (glm::length(parts[i]->transform().LocalPosition() - rest[i]) > 1e-5f) return false;
            }
            return true;
        };
        // Asks for every part, so the mortar's shell has to move along with its barrel.
        auto allKicked = [&] {
            for (std::size_t i = 0; i < parts.size(); ++i) {
                if (glm::length(parts[i]->transform().LocalPosition() - rest[i]) < 1e-3f) return false;
            }
            return true;
        };
        Tick(tower, 60); // no enemy: nothing kicks
        EXPECT_TRUE(atRest());
        // The second round shows that a kick which has run out can be started again after a rest.
        for (int round = 0; round < 2; ++round) {
            auto* enemy = Target({0.0f, 0.0f, tower->AttackRange * 0.6f});
            int frames = 0;
            const int ammo = AmmoPool::CountInPool(tower->AmmoType);
            // A shot is noticed by the pool count changing, the one sign that both kinds of tower
            // share.
            while (frames < 300 && AmmoPool::CountInPool(tower->AmmoType) == ammo) {
                Tick(tower);
                ++frames;
            }
            ASSERT_LT(frames, 300) << "round " << round << ": the tower fires";
            Tick(tower, 2);
            EXPECT_TRUE(allKicked()) << "round " << round;
            // With the enemy gone no further shot can restart the kick, so 60 ticks are enough to
            // see the parts settle.
            engine::Object::Destroy(enemy->gameObject());
            Tick(tower, 60);
            EXPECT_TRUE(atRest()) << "round " << round << ": back at rest after the last shot";
        }
        // A shot of the model's animation event kicks as one of the aim step does, though the
        // fire timer is far from letting the tower fire on its own.
        tower->AttackSpeed = 1e-3f;
        auto* enemy = Target({0.0f, 0.0f, tower->AttackRange * 0.6f});
        // Ten ticks let the tower take the target, while its slowed fire timer keeps the aim step
        // from shooting.
        Tick(tower, 10);
        ASSERT_EQ(tower->CurrentTarget.Get(), enemy);
        EXPECT_TRUE(atRest()) << "no shot of the aim step";
        const int ammo = AmmoPool::CountInPool(tower->AmmoType);
        tower->ShootTrigger();
        // Read right after the trigger with no tick between, so no projectile can have come back
        // and the difference is exactly the one taken.
        EXPECT_EQ(AmmoPool::CountInPool(tower->AmmoType), ammo - 1) << "one projectile per shot";
        Tick(tower, 2);
        EXPECT_TRUE(allKicked()) << "the animation event's shot";
        engine::Object::Destroy(enemy->gameObject());
        Tick(tower, 60);
        EXPECT_TRUE(atRest()) << "back at rest after the animation event's shot";
        engine::Object::Destroy(tower->gameObject());
        Frames(1);
    }
}

// A tube or muzzle that has gone (its part removed) fires nothing, and takes nothing from the
// pool that it would never give back.
TEST_F(TowerKindsTest, AShotWithoutItsMuzzleLosesNoProjectileToThePool) {
    // The towers stand 40 apart, each with its own enemy, so neither aims at the other's.
    auto* pod = Place<DoubleRocketTower>("RocketTower");
    auto* launcher = Place<GrenadeLauncher>("GrenadeLauncherTower", {40.0f, 0.0f, 0.0f});
    // The references are emptied but the lists keep their length, so the towers still step through
    // their muzzles in turn.
    for (auto& tube : pod->_muzzles) tube.Reset();
    for (auto& muzzle : launcher->_muzzleController->_muzzleBehaviours) muzzle.Reset();
    Target({0.0f, 0.0f, pod->AttackRange * 0.5f});
    Target({40.0f, 0.0f, launcher->AttackRange * 0.5f});
    const int rockets = AmmoPool::CountInPool(AmmoType::RocketAmmo);
    const int grenades = AmmoPool::CountInPool(AmmoType::GrenadeAmmo);
    // The index moves on even when nothing leaves the muzzle. Reaching 3 covers tubes 0, 1, 0 of
    // the pod and all three muzzles of the drum, so each emptied place has been tried.
    for (int i = 0; i < 400 && (pod->MuzzleIndex() < 3 || launcher->_muzzleController->Index() < 3); ++i) {
        Tick(pod);
        // Tick drives the one tower it is given, so the launcher's two update steps are called by
        // hand, fixed step first.
        launcher->OnFixedUpdate();
        launcher->OnUpdate();
    }
    ASSERT_GE(pod->MuzzleIndex(), 3) << "the pod tried to fire";
    ASSERT_GE(launcher->_muzzleController->Index(), 3) << "the launcher tried to fire";
    EXPECT_EQ(AmmoPool::CountInPool(AmmoType::RocketAmmo), rockets);
    EXPECT_EQ(AmmoPool::CountInPool(AmmoType::GrenadeAmmo), grenades);
}

TEST_F(TowerKindsTest, SpraysStrikeEveryEnemyInTheirCapsuleAndIceSlows) {
    for (bool ice : {false, true}) {
        TowerBehaviour* tower = ice ? static_cast<TowerBehaviour*>(Place<IceTower>("IceTower"))
                                    : static_cast<TowerBehaviour*>(Place<FlameThrower>("FlameThrower"));
        const float r = tower->AttackRange;
        auto* first = Target({0.0f, 0.0f, r * 0.3f});
        auto* second = Target({0.0f, 0.0f, r * 0.7f}); // behind the first, in the same line
        // About 0.86 of the range away (0.7 sideways, 0.5 behind), so it is within reach and goes
        // unhurt only because the spray points elsewhere.
        auto* aside = Target({r * 0.7f, 0.0f, -r * 0.5f});
        // One reading serves for all three, since Target gives them the same health.
        const float full = first->Health();
        Tick(tower, 30);
        EXPECT_LT(first->Health(), full) << (ice ? "ice" : "flame");
        EXPECT_LT(second->Health(), full) << "the spray goes through";
        EXPECT_FLOAT_EQ(aside->Health(), full) << "off the aim";
        // The same line covers both kinds: the flame must leave its victim unslowed, the ice must
        // slow it.
        EXPECT_EQ(first->GetMovementComponent().UnderSlowEffect(), ice);
        EXPECT_EQ(aside->GetMovementComponent().UnderSlowEffect(), false);
        for (auto* e : {first, second, aside}) engine::Object::Destroy(e->gameObject());
        engine::Object::Destroy(tower->gameObject());
        Frames(1);
    }
}

TEST_F(TowerKindsTest, TeslaArcsStrikeEveryEnemyInItsBoxAtEachShot) {
    auto* tesla = Place<TeslaTower>("TeslaTower");
    const float r = tesla->AttackRange;
    // The three stand on different sides at 0.5, 0.5 and about 0.57 of the range, so no single
    // direction of aim would reach them all.
    std::vector<DummyEnemy*> enemies = {Target({0.0f, 0.0f, r * 0.5f}), Target({-r * 0.5f, 0.0f, 0.0f}),
                                        Target({r * 0.4f, 0.0f, -r * 0.4f})};
    auto* far = Target({r * 3.0f, 0.0f, 0.0f});
    const float full = far->Health();
    // Stops on the tick of the first strike, before a second shot could follow. The others must by
    // then have lost the same single AttackDamage.
    for (int i = 0; i < 200 && enemies[0]->Health() == full; ++i) Tick(tesla);
    for (auto* e : enemies) EXPECT_FLOAT_EQ(e->Health(), full - tesla->AttackDamage) << "one arc each, same shot";
    EXPECT_FLOAT_EQ(far->Health(), full);
}

TEST_F(TowerKindsTest, TheLaserShowsItsBeamWhileBurningAndClosesItAfterwards) {
    auto* laser = Place<LaserTower>("LaserTower");
    ASSERT_TRUE(laser->_laserParticle);
    auto* enemy = Target({0.0f, 0.0f, laser->AttackRange * 0.5f});
    const float full = enemy->Health();
    // 1.2 s of burning, with the beam still expected to be open at the end.
    Tick(laser, 60);
    EXPECT_LT(enemy->Health(), full);
    EXPECT_FALSE(laser->_laserParticle->IsHidden());
    // The stripes repeat once per unit of the beam's length and run along it while it burns.
    engine::LineRenderer* line = laser->_laserParticle->_line.Get();
    ASSERT_NE(line, nullptr);
    // The repeat count follows from the distance between the line's two points: 3 units with a
    // length scale of 1 give 3 stripes, with 2 they give 1.5.
    const float length = glm::distance(line->GetPosition(0), line->GetPosition(1));
    EXPECT_GT(length, 0.5f);
    EXPECT_NEAR(line->material()->MainTextureScale().x, length / laser->_laserParticle->_textureLengthScale, 1e-4f);
    EXPECT_FLOAT_EQ(line->material()->MainTextureScale().y, 1.0f);
    const float offset = line->material()->MainTextureOffset().x;
    EXPECT_LT(offset, 0.0f);
    Tick(laser, 1);
    // One tick lowers the offset by 0.02 s times the scroll speed; at a speed of 2 that is 0.04.
    EXPECT_NEAR(line->material()->MainTextureOffset().x, offset - 0.02f * laser->_laserParticle->_textureScrollSpeed, 1e-4f);
    engine::Object::Destroy(enemy->gameObject());
    // 0.6 s, well past the quarter second after which the beam closes.
    Tick(laser, 30);
    EXPECT_TRUE(laser->_laserParticle->IsHidden()) << "a quarter second after the last shot";
}

// The beam's ends and its material get their room when the tower is built: a laser that first
// burns in the middle of a battle, after others have, allocates nothing, nor do its closing
// and every burn after.
TEST_F(TowerKindsTest, ALaserBurnsAndClosesWithoutAllocatingFromItsFirstShot) {
    auto* first = Place<LaserTower>("LaserTower");
    // Half the range lets the laser burn; four times the range ends the burn.
    const glm::vec3 near(0.0f, 0.0f, first->AttackRange * 0.5f), away(first->AttackRange * 4.0f, 0.0f, 0.0f);
    auto* enemy = Target(near);
    struct Made {
        int burning = 0;
        int closing = 0;
    };
    // Runs one full burn and returns the allocations of its two halves apart. The enemy is moved,
    // never recreated, and the moves lie outside the counted stretches, so only the laser's ticks
    // are counted. It goes back near at the end, ready for the next call.
    auto burnAndClose = [&](LaserTower* laser) {
        Made made;
        const float before = enemy->Health();
        made.burning = allocations::During([&] {
            // Stops at the first tick that costs the enemy health, so the count covers aiming,
            // opening the beam and the first strike.
            for (int i = 0; i < 300 && enemy->Health() == before; ++i) Tick(laser);
        });
        EXPECT_LT(enemy->Health(), before);
        EXPECT_FALSE(laser->_laserParticle->IsHidden());
        enemy->transform().SetPosition(away);
        made.closing = allocations::During([&] { Tick(laser, 30); });
        EXPECT_TRUE(laser->_laserParticle->IsHidden());
        enemy->transform().SetPosition(near);
        return made;
    };
    burnAndClose(first); // the battle has shown a beam before
    // The first laser must not burn the enemy during the measured burns, or its damage would end
    // their loops early.
    first->gameObject()->SetActive(false);
    auto* laser = Place<LaserTower>("LaserTower");
    Frames(2);
    ASSERT_TRUE(laser->_laserParticle->IsHidden());
    // The first burn shows that nothing was left to be made at the first shot, the second that
    // closing and opening again costs nothing either.
    for (int burn = 1; burn <= 2; ++burn) {
        SCOPED_TRACE(burn);
        const Made made = burnAndClose(laser);
        EXPECT_EQ(made.burning, 0);
        EXPECT_EQ(made.closing, 0);
    }
}
