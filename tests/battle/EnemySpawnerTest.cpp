/*
 * Tests the gate that releases a wave's enemies and reports how many have died. Each test chooses
 * a mode with Initialize, queues a wave with SetEnemyData, starts it at a tier that sets the
 * interval between releases, and runs frames of 0.02 s. The fixture records two signals, the end
 * of spawning and the kill progress, and the tests compare them with the list of released enemies.
 * The campaign tests add the joined path to the base and the gate's own drop, fly-away and
 * collapse.
 */
#include "CombatFixture.h"

#include "battle/enemies/DummyEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "core/pool/TvkPoolController.h"

#include <gtest/gtest.h>
#include <vector>

using namespace varnok;
using combattest::CombatFixture;

namespace {
// Registered during static initialisation, so the name is known before a test starts. The builder
// itself runs later, when a wolf is made, and by then the fixture has loaded the layer settings it
// needs.
const engine::TemplateRegistration spawnerTestWolf("SpawnerTestWolf", [](engine::Object* parent) {
    engine::Object* o = engine::Object::Create("Wolf", parent);
    o->SetLayer(engine::LayerMask::NameToLayer("Enemy"));
    auto* collider = o->AddComponent<engine::BoxCollider>();
    auto* cart = o->AddComponent<EnemyDollyCartBehaviour>();
    auto* enemy = o->AddComponent<DummyEnemy>();
    enemy->DataKey = EnemyId::Wolf;
    enemy->_selfCollider.Reset(collider);
    enemy->_dollyCart.Reset(cart);
    return o;
});

// Fills in the spawn order alone; the other fields of the wave keep their defaults.
WaveSpecification WaveOf(std::vector<WaveSpawnElement> elements) {
    WaveSpecification wave;
    wave.SpawnOrder = std::move(elements);
    return wave;
}
} // namespace

class EnemySpawnerTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        engine::Object* o = engine::Object::Create("Pools", host);
        auto* pools = o->AddComponent<TvkPoolController>();
        // The pool is ordered with 2 wolves while tests have up to five out at once, so it must
        // also be able to supply more than its order.
        pools->_templatePoolOrders.Set("Wolf", PoolElementData{"SpawnerTestWolf", 2});
        GameSystemManager::InitializeSystem(*pools);

        engine::Object* gate = engine::Object::Create("EnemySpawner");
        spawner = gate->AddComponent<EnemySpawner>();
        engine::Object* pathObject = engine::Object::Create("Path", gate);
        path = pathObject->AddComponent<engine::SplinePath>();
        // The authored path has two points, 3 units apart along +z. The campaign path test counts
        // on that number.
        path->SetWaypoints({{{0, 0, 0}, {0, 0, 1}, 0.0f}, {{0, 0, 3}, {0, 0, 1}, 0.0f}});
        spawner->_selfPath.Reset(path);
        spawner->_spawnPoint.Reset(engine::Object::Create("SpawnPoint", gate));
        // The handlers only append, so a test that runs several waves clears the two vectors
        // itself between them.
        completed = spawner->WaveSpawnCompleted.Subscribe([this] { spawnCompletedAt.push_back(engine::Time::TimeSinceStart()); });
        progress = spawner->EnemyKillProgressUpdated.Subscribe([this](float p, bool all) { reports.push_back({p, all}); });
    }
    // Runs frames until `count` enemies are out, recording the time of each release.
    std::vector<float> ReleaseTimes(int frames) {
        // Samples the list after each frame, so enemies released in the same frame get the same
        // time. Only growth beyond the largest size seen so far is recorded; a death during the
        // run would therefore hide a later release.
        std::vector<float> times;
        std::size_t seen = spawner->SpawnedEnemies().size();
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            while (spawner->SpawnedEnemies().size() > seen) {
                times.push_back(engine::Time::TimeSinceStart());
                ++seen;
            }
        }
        return times;
    }
    // One kill progress signal as received: the share of the wave that has died and whether the
    // wave counts as cleared.
    struct Report {
        float progress;
        bool allDead;
    };
    EnemySpawner* spawner = nullptr;
    engine::SplinePath* path = nullptr;
    std::vector<float> spawnCompletedAt;
    std::vector<Report> reports;
    engine::ScopedConnection completed, progress;
};

// Runs a wave of three wolves for each tier. The gaps between releases, the wait before the first
// one and the wait from the last one to the completion signal must each be one interval.
TEST_F(EnemySpawnerTest, ReleasesOneEnemyPerIntervalOfItsTierAndCompletesOneIntervalAfterTheLast) {
    struct Case {
        int tier;
        float interval;
    };
    // 0.02 s frames; TierFive's interval is one frame. A tier outside the table takes 0.3 s.
    for (const Case& c : {Case{0, 0.5f}, Case{1, 0.4f}, Case{3, 0.2f}, Case{4, 0.02f}, Case{9, 0.3f}}) {
        spawner->Initialize(EnemySpawner::SpawnMode::SpawnForDailyChallenge);
        spawnCompletedAt.clear();
        spawner->SetEnemyData(WaveOf({{EnemyId::Wolf, 3}}));
        ASSERT_EQ(spawner->QueuedEnemies(), 3);
        const float start = engine::Time::TimeSinceStart();
        spawner->StartSpawning(static_cast<EnemySpawnTier>(c.tier));
        EXPECT_FLOAT_EQ(spawner->SpawnInterval(), c.interval) << "tier " << c.tier;
        // Four intervals are needed, three for the releases and one for completion; the extra half
        // and the 3 frames are slack. With 0.5 s this gives 115 frames, or 2.3 s, against the 2.0
        // s needed.
        const std::vector<float> times = ReleaseTimes(static_cast<int>(4.5f * c.interval / 0.02f) + 3);
        ASSERT_EQ(times.size(), 3u) << "tier " << c.tier;
        // At the first frame at or after each interval has run down (a frame late at most
        // where the sum of frame times falls a hair short).
        for (int i = 0; i < 3; ++i) {
            const float gap = times[i] - (i == 0 ? start : times[i - 1]);
            EXPECT_GE(gap, c.interval - 1e-4f) << "tier " << c.tier << " #" << i;
            // The upper limit allows one frame of 0.02 s beyond the interval, plus a little for
            // rounding.
            EXPECT_LE(gap, c.interval + 0.021f) << "tier " << c.tier << " #" << i;
        }
        ASSERT_EQ(spawnCompletedAt.size(), 1u) << "tier " << c.tier;
        EXPECT_GE(spawnCompletedAt[0] - times[2], c.interval - 1e-4f);
        EXPECT_LE(spawnCompletedAt[0] - times[2], c.interval + 0.021f);
        EXPECT_FALSE(spawner->Spawning());
        // Empties the list before the next case, which expects to see its own three enemies and no
        // others.
        spawner->KillAllAliveEnemies();
        Frames(10);
        EXPECT_TRUE(spawner->SpawnedEnemies().empty());
    }
}

// Released one per frame at the fastest tier, the four wolves are out well within the 6 frames.
TEST_F(EnemySpawnerTest, DailyEnemiesAppearSevenUnitsAroundTheBaseAndWalkStraight) {
    spawner->Initialize(EnemySpawner::SpawnMode::SpawnForDailyChallenge);
    spawner->SetEnemyData(WaveOf({{EnemyId::Wolf, 4}}));
    spawner->StartSpawning(EnemySpawnTier::TierFive);
    Frames(6);
    ASSERT_EQ(spawner->SpawnedEnemies().size(), 4u);
    for (const auto& e : spawner->SpawnedEnemies()) {
        const glm::vec3 p = e->transform().Position();
        // Measured on the ground plane, so height does not matter. The tolerance leaves room for
        // the steps taken since release.
        EXPECT_NEAR(std::hypot(p.x, p.z), 7.0f, 0.2f) << "no base: around the gate at the origin";
        EXPECT_EQ(e->MovementMode(), EnemyBaseBehaviour::EnemyMovementMode::ByStraightWalk);
        EXPECT_TRUE(e->transform().IsChildOf(&spawner->transform()));
    }
}

// Four enemies are queued but five die. The reports must reach complete at the fourth death and
// must not repeat it at the fifth.
TEST_F(EnemySpawnerTest, KillProgressCountsEveryDeathAndIsCompleteExactlyAtTheQueuedCount) {
    spawner->Initialize(EnemySpawner::SpawnMode::SpawnForDailyChallenge);
    spawner->SetEnemyData(WaveOf({{EnemyId::Wolf, 4}}));
    spawner->StartSpawning(EnemySpawnTier::TierFive);
    Frames(8);
    ASSERT_EQ(spawner->SpawnedEnemies().size(), 4u);
    // Ends the spawn phase by hand, so that the kill further down takes effect.
    for (const auto& e : spawner->SpawnedEnemies()) e->OnSpawnCompleted();
    Frames(6);

    // One stray enemy dies first (released before this wave's start, say): it counts too.
    auto* stray = LiveEnemy<DummyEnemy>(EnemyId::Wolf);
    stray->ApplyDamage(1e9f, glm::vec3(0.0f));
    Frames(10);
    ASSERT_EQ(reports.size(), 1u);
    // One death out of four queued gives 0.25, although the stray was never released by this
    // spawner.
    EXPECT_FLOAT_EQ(reports[0].progress, 0.25f);
    EXPECT_FALSE(reports[0].allDead);

    // The revive's kill-all hits every listed enemy; each death then leaves the list.
    spawner->KillAllAliveEnemies();
    Frames(10);
    EXPECT_TRUE(spawner->SpawnedEnemies().empty());
    // The stray's report comes first, followed by one for each of the four listed wolves. Index 3
    // is thus the fourth death (4 of 4) and index 4 the one beyond it.
    ASSERT_EQ(reports.size(), 5u);
    int complete = 0;
    for (std::size_t i = 0; i < reports.size(); ++i) complete += reports[i].allDead ? 1 : 0;
    EXPECT_EQ(complete, 1);
    EXPECT_TRUE(reports[3].allDead) << "the fourth death is the queued count";
    EXPECT_FLOAT_EQ(reports[3].progress, 1.0f);
    EXPECT_FALSE(reports[4].allDead) << "past the count is not complete again";
}

// A death takes just that enemy off the released list, wherever it stands in it, and the rest
// keep their release order.
TEST_F(EnemySpawnerTest, ADeathLeavesTheOtherReleasedEnemiesListedInReleaseOrder) {
    spawner->Initialize(EnemySpawner::SpawnMode::SpawnForDailyChallenge);
    spawner->SetEnemyData(WaveOf({{EnemyId::Wolf, 5}}));
    spawner->StartSpawning(EnemySpawnTier::TierFive);
    Frames(10);
    ASSERT_EQ(spawner->SpawnedEnemies().size(), 5u);
    // Keeps the original release order, because the spawner's own list shrinks as enemies die.
    std::vector<EnemyBaseBehaviour*> released;
    for (const auto& e : spawner->SpawnedEnemies()) {
        e->OnSpawnCompleted();
        released.push_back(e.Get());
    }
    auto listed = [&] {
        std::vector<EnemyBaseBehaviour*> now;
        for (const auto& e : spawner->SpawnedEnemies()) now.push_back(e.Get());
        return now;
    };
    // The indices refer to the saved order, not to the shrinking list. They take one from the
    // middle, then the last, then the first, which leaves numbers 2 and 3.
    for (const std::size_t dying : {1u, 4u, 0u}) {
        released[dying]->ApplyDamage(1e9f, glm::vec3(0.0f));
        Frames(10);
    }
    EXPECT_EQ(listed(), (std::vector<EnemyBaseBehaviour*>{released[2], released[3]}));
    EXPECT_EQ(spawner->DiedEnemies(), 3);
}

// Killing the released enemies must not touch the queue. Of three wolves one is out and dies, and
// the other two still arrive on schedule.
TEST_F(EnemySpawnerTest, KillAllLeavesEnemiesStillQueued) {
    spawner->Initialize(EnemySpawner::SpawnMode::SpawnForDailyChallenge);
    spawner->SetEnemyData(WaveOf({{EnemyId::Wolf, 3}}));
    spawner->StartSpawning(EnemySpawnTier::TierOne);
    // At 0.5 s per release, 26 frames (0.52 s) let out the first wolf and no other.
    Frames(26); // one out
    ASSERT_EQ(spawner->SpawnedEnemies().size(), 1u);
    spawner->SpawnedEnemies()[0]->OnSpawnCompleted();
    spawner->KillAllAliveEnemies();
    Frames(10);
    EXPECT_EQ(spawner->QueuedEnemies(), 2);
    EXPECT_EQ(spawner->DiedEnemies(), 1);
    // Brings the total to 96 frames, or 1.92 s, which is past the releases due at 1.0 s and 1.5 s.
    Frames(60);
    EXPECT_EQ(spawner->SpawnedEnemies().size(), 2u) << "the queued enemies keep coming";
}

// With nothing to kill, a campaign wave has to report itself cleared or it would never end. The
// daily mode sends the spawn completion signal but no kill progress.
TEST_F(EnemySpawnerTest, AnEmptyCampaignWaveIsClearedOneIntervalAfterItsStartButAnEmptyDailyWaveIsNot) {
    for (auto mode : {EnemySpawner::SpawnMode::SpawnForCampaignLevel, EnemySpawner::SpawnMode::SpawnForDailyChallenge}) {
        reports.clear();
        spawnCompletedAt.clear();
        spawner->Initialize(mode);
        // Initialize hides the gate in campaign mode, so it is shown again here before spawning
        // starts.
        spawner->gameObject()->SetActive(true); // as after the gate's drop
        spawner->SetEnemyData(WaveOf({}));
        const float start = engine::Time::TimeSinceStart();
        spawner->StartSpawning(EnemySpawnTier::TierThree);
        Frames(20);
        ASSERT_EQ(spawnCompletedAt.size(), 1u);
        // The tier's interval is 0.3 s, and the tolerance allows about two frames. The 20 frames
        // run above cover 0.4 s.
        EXPECT_NEAR(spawnCompletedAt[0] - start, 0.3f, 0.041f);
        if (mode == EnemySpawner::SpawnMode::SpawnForCampaignLevel) {
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_TRUE(reports[0].allDead);
        } else {
            EXPECT_TRUE(reports.empty());
        }
        // A later stray death divides by nothing and is never complete.
        reports.clear();
        auto* stray = LiveEnemy<DummyEnemy>(EnemyId::Wolf);
        stray->ApplyDamage(1e9f, glm::vec3(0.0f));
        Frames(10);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_FALSE(reports[0].allDead);
        // With no enemies queued, dividing the deaths by the queued count would not give a finite
        // number.
        EXPECT_TRUE(std::isfinite(reports[0].progress));
    }
}

TEST_F(EnemySpawnerTest, AnEnemyWithoutAPoolIsLoggedAndLeftOut) {
    spawner->Initialize(EnemySpawner::SpawnMode::SpawnForDailyChallenge);
    spawner->SetEnemyData(WaveOf({{EnemyId::Wolf, 1}, {EnemyId("NoSuchEnemy"), 2}, {EnemyId::Wolf, 1}}));
    // Four enemies are asked for, but the two without a pool are dropped when the wave is set,
    // leaving the two wolves on either side of them.
    EXPECT_EQ(spawner->QueuedEnemies(), 2);
    EXPECT_TRUE(log.Contains("NoSuchEnemy"));
    spawner->StartSpawning(EnemySpawnTier::TierFive);
    // The total used for kill progress must leave out the dropped enemies too; with a total of 4,
    // two deaths would stop at one half.
    EXPECT_EQ(spawner->EnemiesToSpawn(), 2) << "the kill count can still be reached";
}

// The joined path is the gate's 2 authored points followed by the 2 points of the path to the
// base, converted into the gate path's own frame. A second wave built on an already joined path
// would have 6 points instead of 4.
TEST_F(EnemySpawnerTest, EachCampaignWaveJoinsTheAuthoredGatePathToTheCurrentPathToTheBase) {
    struct PathLinks : combattest::FakeLinks {
        engine::SplinePath* toBase = nullptr;
        engine::SplinePath* PathToBase() const override { return toBase; }
    } pathLinks;
    // Takes the place of the fixture's links for this test. The object is local, so the fixture's
    // own links are put back at the end.
    CombatLinks::Install(&pathLinks);
    engine::Object* levelPathObject = engine::Object::Create("PathToBase");
    levelPathObject->transform().SetPosition({5, 0, 0});
    levelPathObject->transform().SetLocalEulerAngles({0, 90, 0}); // its forward is world +x
    auto* toBase = levelPathObject->AddComponent<engine::SplinePath>();
    // With the object at x = 5 and turned by 90 degrees, the local points z = 0 and z = 2 lie at
    // world x = 5 and x = 7, the values checked in the loop.
    toBase->SetWaypoints({{{0, 0, 0}, {0, 0, 1}, 5.0f}, {{0, 0, 2}, {0, 0, 1}, 0.0f}});
    pathLinks.toBase = toBase;

    spawner->Initialize(EnemySpawner::SpawnMode::SpawnForCampaignLevel);
    EXPECT_FALSE(spawner->gameObject()->ActiveSelf()) << "the campaign gate waits hidden for its drop";
    for (int wave = 0; wave < 2; ++wave) {
        spawner->StartSpawning(EnemySpawnTier::TierOne);
        const auto& w = path->Waypoints();
        ASSERT_EQ(w.size(), 4u) << "wave " << wave << ": joined to the authored path, not to a joined one";
        EXPECT_NEAR(glm::distance(path->transform().TransformPoint(w[2].position), glm::vec3(5, 0, 0)), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(path->transform().TransformPoint(w[3].position), glm::vec3(7, 0, 0)), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(w[2].tangent, glm::vec3(1, 0, 0)), 0.0f, 1e-4f) << "turned by the frames' yaw";
        // The roll is carried over unchanged, while the position and tangent are converted.
        EXPECT_FLOAT_EQ(w[2].roll, 5.0f);
        spawner->ResetPathToDefault(); // as the fly-away does
        EXPECT_EQ(path->Waypoints().size(), 2u);
    }
    CombatLinks::Install(&links);
}

// Follows one gate through its timeline by counting frames of 0.02 s. Checks just before and just
// after an event pin down when it happens.
TEST_F(EnemySpawnerTest, TheGateDropsSpawnsFliesAwayAndCollapsesOnItsTimeline) {
    engine::Object* body = engine::Object::Create("MainBody", spawner->gameObject());
    spawner->_mainBody.Reset(body);
    int flownBack = 0, collapsed = 0;
    auto a = spawner->FlyBackCompleted.Subscribe([&] { ++flownBack; });
    auto b = spawner->Collapsed.Subscribe([&] { ++collapsed; });
    spawner->Initialize(EnemySpawner::SpawnMode::SpawnForCampaignLevel);
    spawner->SetEnemyData(WaveOf({{EnemyId::Wolf, 1}}));
    spawner->PlaceAtAndStartSpawning({3, 0, 4}, {0, 0, 1}, EnemySpawnTier::TierOne);
    Frames(2);
    EXPECT_TRUE(spawner->gameObject()->ActiveSelf());
    EXPECT_NEAR(body->transform().Position().y, EnemySpawner::DropHeight, 1e-3f);
    // Makes 77 frames, or 1.54 s, just past the landing at 1.5 s and well before spawning begins
    // at 2.0 s.
    Frames(75); // 0.5 s wait + 1 s drop
    EXPECT_NEAR(body->transform().Position().y, 0.0f, 1e-3f);
    EXPECT_FALSE(spawner->Spawning()) << "spawning begins 0.5 s after the landing";
    Frames(30);
    EXPECT_TRUE(spawner->Spawning());
    // Makes 137 frames, or 2.74 s. The only wolf came out about 0.5 s after spawning began, and
    // the completion signal, due another 0.5 s later, has not yet been sent.
    Frames(30);
    ASSERT_EQ(spawner->SpawnedEnemies().size(), 1u);

    spawner->FlyAway();
    Frames(2);
    // The signal arrives within two frames of the fly-away, earlier than the interval alone would
    // have brought it.
    EXPECT_EQ(spawnCompletedAt.size(), 1u) << "the fly-away stops the spawning";
    Frames(170); // 2 s + 1 s lift + 0.5 s, less the frames above
    EXPECT_EQ(flownBack, 0);
    // The fly-away takes 3.5 s, or 175 frames. The check above stands at 172 and this one at 178,
    // so the signal must fall between them.
    Frames(6);
    EXPECT_EQ(flownBack, 1);
    EXPECT_FALSE(spawner->gameObject()->ActiveSelf());
    EXPECT_NEAR(body->transform().Position().y, EnemySpawner::DropHeight, 1e-3f);

    // The fly-away left the gate inactive, so it is switched on again before the collapse.
    spawner->gameObject()->SetActive(true);
    spawner->Collapse();
    // The collapse must not be reported by 2.9 s (145 frames) but must be by 3.06 s (153 frames),
    // and only once.
    Frames(145);
    EXPECT_EQ(collapsed, 0);
    Frames(8);
    EXPECT_EQ(collapsed, 1);
}
