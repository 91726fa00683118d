#include "CombatFixture.h"

#include "battle/coins/GoldBehaviour.h"
#include "battle/enemies/DummyEnemy.h"
#include "battle/enemies/EnemyDollyCartBehaviour.h"
#include "battle/enemies/EnemyTemplates.h"
#include "battle/enemies/MovementSpeedComponent.h"
#include "core/pool/TvkPoolController.h"
#include "data/config/enemies/EnemyConfiguration.h"
#include "engine/animation/Animator.h"
#include "engine/spline/SplinePath.h"

#include "support/Allocations.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

using namespace varnok;
using combattest::CombatFixture;

TEST(MovementSpeedComponentTest, SlowsReplaceOnlyWhenAtLeastAsStrongAndRunOut) {
    struct Case {
        float first, second;
        float speedAfterSecond;
        float remainingAfterSecond;
    };
    // Max speed 2; the first slow is applied for 1 s, 0.5 s pass, then the second for 1 s.
    const Case cases[] = {
        {0.25f, 0.25f, 1.5f, 1.0f}, // equal: restarts the duration
        {0.25f, 0.5f, 1.0f, 1.0f},  // stronger: replaces
        {0.5f, 0.25f, 1.0f, 0.5f},  // weaker: ignored while the stronger runs
    };
    for (const Case& c : cases) {
        MovementSpeedComponent m(2.0f);
        m.ApplySlow(c.first, 1.0f);
        m.CountDown(0.5f);
        m.ApplySlow(c.second, 1.0f);
        EXPECT_FLOAT_EQ(m.CurrentMovementSpeed, c.speedAfterSecond) << c.first << " then " << c.second;
        EXPECT_FLOAT_EQ(m._remainingSlowDuration, c.remainingAfterSecond);
        m.CountDown(1.0f);
        EXPECT_FALSE(m.UnderSlowEffect());
        EXPECT_FLOAT_EQ(m.CurrentMovementSpeed, 2.0f) << "full speed returns";
    }
    MovementSpeedComponent fresh(3.0f);
    EXPECT_FLOAT_EQ(fresh._remainingSlowDuration, -1.0f);
    EXPECT_TRUE(fresh.IsSlowApplicable(0.1f));
}

class EnemyTest : public CombatFixture {};

// A walker on its path stands upright facing the path's heading, whichever way round the
// compass the path goes and however it climbs, with its lane to its own right and its height
// above the path; a path that goes straight up leaves it facing the world's forward.
TEST_F(EnemyTest, ACartFacesThePathsHeadingUprightWithItsLaneToItsRight) {
    engine::SplinePath* path = engine::Object::Create("Path")->AddComponent<engine::SplinePath>();
    auto* cart = engine::Object::Create("Walker")->AddComponent<EnemyDollyCartBehaviour>();
    cart->PositionSideDeviation = 0.2f;
    cart->PositionUpDeviation = 1.0f;
    cart->Path.Reset(path);
    for (const float heading : {0.0f, 30.0f, 90.0f, 135.0f, 179.0f, 180.0f, 181.0f, 270.0f, 300.0f, 359.5f}) {
        SCOPED_TRACE(heading);
        const glm::quat turn = glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0));
        const glm::vec3 way = turn * glm::vec3(0, 0, 1) + glm::vec3(0, 0.5f, 0); // climbing
        path->SetWaypoints({{glm::vec3(2, 0, -1), way, 0.0f}, {glm::vec3(2, 0, -1) + way * 4.0f, way, 0.0f}});
        cart->SetCartPosition(1.5f);
        const engine::Transform& t = cart->transform();
        EXPECT_GT(std::fabs(glm::dot(t.Rotation(), turn)), 0.99999f) << "the heading's turn about up, nothing else";
        const glm::vec3 onPath = path->EvaluatePositionAtUnit(1.5f, engine::PositionUnits::Distance);
        const glm::vec3 expected = onPath + (turn * glm::vec3(1, 0, 0)) * 0.2f + glm::vec3(0, 1, 0);
        EXPECT_LT(glm::length(t.Position() - expected), 1e-4f);
    }
    path->SetWaypoints({{glm::vec3(0), glm::vec3(0, 1, 0), 0.0f}, {glm::vec3(0, 4, 0), glm::vec3(0, 1, 0), 0.0f}});
    cart->SetCartPosition(1.0f);
    EXPECT_GT(std::fabs(glm::dot(cart->transform().Rotation(), glm::quat(1, 0, 0, 0))), 0.99999f);
}

// An enemy walks its path by its cart, and goes on without one: a cart destroyed under a
// walking enemy leaves it standing, an enemy destroyed leaves its cart where it was, and a
// cart swapped in by the template before a spawn is the one that walks.
TEST_F(EnemyTest, AnEnemyAndItsCartEachOutliveTheOthersDestruction) {
    engine::SplinePath* path = engine::Object::Create("Path")->AddComponent<engine::SplinePath>();
    path->SetWaypoints({{glm::vec3(0, 0, 0), glm::vec3(0, 0, 1), 0.0f}, {glm::vec3(0, 0, 40), glm::vec3(0, 0, 1), 0.0f}});
    auto walking = [&] {
        auto* enemy = MakeEnemy<DummyEnemy>(EnemyId::TrainingDummy);
        enemy->gameObject()->SetActive(true);
        enemy->Spawn(path);
        enemy->OnSpawnCompleted();
        enemy->GetMovementComponent().SetMovementSpeed(3.0f);
        return enemy;
    };
    auto z = [](engine::Component* c) { return c->transform().Position().z; };

    DummyEnemy* cartless = walking();
    Frames(10);
    const float walked = z(cartless);
    EXPECT_GT(walked, 0.1f) << "it walks by its cart";
    engine::Object::Destroy(cartless->_dollyCart.Get());
    Frames(10);
    EXPECT_EQ(cartless->_dollyCart.Get(), nullptr);
    EXPECT_TRUE(cartless->IsAlive());
    EXPECT_LT(std::fabs(z(cartless) - walked), 0.2f) << "without its cart it stands";

    DummyEnemy* gone = walking();
    EnemyDollyCartBehaviour* left = gone->_dollyCart.Get();
    Frames(10);
    engine::Object::Destroy(gone);
    Frames(1);
    const float stopped = z(left);
    Frames(10);
    EXPECT_FLOAT_EQ(z(left), stopped) << "nobody moves the cart of a gone enemy";
    engine::Object::Destroy(left->gameObject());
    Frames(1);

    DummyEnemy* swapped = walking();
    EnemyDollyCartBehaviour* first = swapped->_dollyCart.Get();
    engine::Object* other = engine::Object::Create("OtherCart");
    auto* second = other->AddComponent<EnemyDollyCartBehaviour>();
    swapped->_dollyCart.Reset(second);
    swapped->Spawn(path);
    swapped->GetMovementComponent().SetMovementSpeed(3.0f);
    const float firstAt = z(first);
    Frames(10);
    EXPECT_GT(z(second), 0.1f) << "the new cart walks";
    EXPECT_FLOAT_EQ(z(first), firstAt) << "the old one is let go";
}

TEST_F(EnemyTest, SpawnTakesTheConfiguredHealthWithoutACurve) {
    auto* wolf = LiveEnemy<DummyEnemy>(EnemyId::Wolf);
    const float base = configuration->EnemyConfiguration().GetEnemySpecification(EnemyId::Wolf).BaseHealth;
    EXPECT_TRUE(wolf->IsAlive());
    EXPECT_FLOAT_EQ(wolf->MaxHealth, base);
    EXPECT_FLOAT_EQ(wolf->Health(), base);
}

TEST_F(EnemyTest, DiesOnceATenthOfASecondAfterTheFirstLethalHitWhateverFollows) {
    auto* wolf = LiveEnemy<DummyEnemy>(EnemyId::Wolf);
    int died = 0;
    bool aliveWhenRaised = true;
    engine::ScopedConnection connection = EnemyBaseBehaviour::Died.Subscribe([&](EnemyBaseBehaviour* e) {
        if (e == wolf) {
            ++died;
            aliveWhenRaised = e->gameObject()->ActiveSelf();
        }
    });
    Frames(6); // the spawn flash is over
    wolf->ApplyDamage(wolf->MaxHealth + 1.0f, glm::vec3(0.0f));
    // Hit again every frame (0.02 s): the death is not put off.
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        wolf->ApplyDamage(1.0f, glm::vec3(0.0f));
        EXPECT_TRUE(wolf->IsAlive()) << "still alive and targetable in frame " << i;
    }
    Frames(2);
    EXPECT_FALSE(wolf->IsAlive());
    EXPECT_EQ(died, 1);
    EXPECT_TRUE(aliveWhenRaised) << "Died comes before the return to the pool";
    Frames(10);
    EXPECT_EQ(died, 1);
}

TEST_F(EnemyTest, AHitThatLeavesHealthDoesNotKill) {
    auto* wolf = LiveEnemy<DummyEnemy>(EnemyId::Wolf);
    wolf->ApplyDamage(wolf->MaxHealth * 0.5f, glm::vec3(0.0f));
    Frames(20);
    EXPECT_TRUE(wolf->IsAlive());
    EXPECT_FLOAT_EQ(wolf->Health(), wolf->MaxHealth * 0.5f);
}

TEST_F(EnemyTest, ColliderIsOffUntilTheSpawnAnimationEnds) {
    auto* wolf = MakeEnemy<DummyEnemy>(EnemyId::Wolf);
    wolf->gameObject()->SetActive(true);
    wolf->Spawn(nullptr);
    EXPECT_FALSE(wolf->_selfCollider->Enabled());
    wolf->OnSpawnCompleted();
    EXPECT_TRUE(wolf->_selfCollider->Enabled());
}

namespace {
const engine::TemplateRegistration coinTemplate("CombatTestCoin", [](engine::Object* parent) {
    engine::Object* o = engine::Object::Create("Coin", parent);
    o->AddComponent<GoldBehaviour>();
    return o;
});
} // namespace

class CoinTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        engine::Object* o = engine::Object::Create("Pools", host);
        auto* pools = o->AddComponent<TvkPoolController>();
        pools->_templatePoolOrders.Set("GoldBehaviour", PoolElementData{"CombatTestCoin", 4});
        GameSystemManager::InitializeSystem(*pools);
        connection = GoldBehaviour::CollectedAt.Subscribe([this](glm::vec3 at, int value) { collected.push_back({at, value}); });
    }
    struct Collected {
        glm::vec3 at;
        int value;
    };
    std::vector<Collected> collected;
    engine::ScopedConnection connection;
};

TEST_F(CoinTest, CoinsSplitIntoAtMostTenPiecesFannedOutEvenly) {
    struct Case {
        int coins, pieces, value;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{7, 7, 1}, Case{23, 10, 3}, Case{15, 10, 2}, Case{0, 0, 0}, Case{-4, 0, 0}}) {
        collected.clear();
        GoldBehaviour::DropCoins(c.coins, glm::vec3(2.0f, 0.0f, 3.0f));
        Frames(100); // 2 s: every throw has ended
        ASSERT_EQ(static_cast<int>(collected.size()), c.pieces) << c.coins << " coins";
        for (int i = 0; i < c.pieces; ++i) {
            EXPECT_EQ(collected[static_cast<std::size_t>(i)].value, c.value);
            const glm::vec3 d = collected[static_cast<std::size_t>(i)].at - glm::vec3(2.0f, 0.0f, 3.0f);
            const float reach = std::hypot(d.x, d.z);
            EXPECT_GE(reach, 1.1f - 1e-3f);
            EXPECT_LE(reach, 1.4f + 1e-3f);
            EXPECT_NEAR(d.y, 0.0f, 1e-4f) << "collected where it landed";
            // On the fan: a whole number of steps of 360 / pieces from the world forward direction.
            const float step = 360.0f / static_cast<float>(c.pieces);
            const float angle = std::fmod(glm::degrees(std::atan2(d.x, d.z)) + 360.0f, 360.0f);
            const float steps = angle / step;
            EXPECT_NEAR(steps, std::round(steps), 1e-3f);
        }
    }
}

// A freshly made enemy (a pool's new copy in the middle of a battle, after others have walked)
// walks its first frames, flashes when hit and is slowed without allocating: its own materials
// hold the flash and the tint from the start.
TEST_F(EnemyTest, ANewEnemyWalksFlashesAndIsSlowedWithoutAllocating) {
    auto make = [](const glm::vec3& at) {
        engine::Object* o = engine::Templates::Instantiate(EnemyTemplates::TemplateNameOf(EnemyId::Wolf));
        auto* enemy = o->GetComponent<EnemyBaseBehaviour>();
        o->SetActive(true);
        enemy->Spawn(nullptr);
        enemy->OnSpawnCompleted();
        o->transform().SetPosition(at);
        return enemy;
    };
    const glm::vec3 at(2.0f, 0.0f, 0.0f);
    EnemyBaseBehaviour* first = make(at);
    Frames(3);
    first->gameObject()->SetActive(false);
    EnemyBaseBehaviour* enemy = make(at);
    // Its animator binds the model's parts at its first tick: that is the animator's own room.
    if (engine::Animator* animator = enemy->_selfAnimator.Get()) animator->Rebind();
    const float full = enemy->Health();
    EXPECT_EQ(allocations::During([&] {
                  Frames(3);
                  enemy->ApplyDamage(1.0f, glm::vec3(0.0f));
                  Frames(30);
                  enemy->GetMovementComponent().ApplySlow(0.5f, 0.2f);
                  Frames(30);
              }),
              0);
    EXPECT_LT(enemy->Health(), full);
}

// An enemy and its coins allocate nothing in their first frames out of their pools: their
// animators found the models' parts when the pools made them, not at their first ticks.
TEST_F(EnemyTest, AnEnemyAndItsCoinsAllocateNothingInTheirFirstFramesOutOfTheirPools) {
    auto pooled = [] {
        engine::Object* o = engine::Templates::Instantiate(EnemyTemplates::TemplateNameOf(EnemyId::Wolf));
        auto* enemy = o->GetComponent<EnemyBaseBehaviour>();
        enemy->DoOnInitialSpawnIntoPool(); // as its pool does when it makes it
        return enemy;
    };
    auto release = [](EnemyBaseBehaviour* enemy) {
        enemy->gameObject()->SetActive(true);
        enemy->Spawn(nullptr);
        enemy->OnSpawnCompleted();
        enemy->transform().SetPosition(glm::vec3(2.0f, 0.0f, 0.0f));
    };
    EnemyBaseBehaviour* first = pooled();
    release(first);
    Frames(3);
    first->gameObject()->SetActive(false);
    EnemyBaseBehaviour* enemy = pooled();
    release(enemy);
    EXPECT_EQ(allocations::During([&] { Frames(30); }), 0);
    EXPECT_TRUE(enemy->IsAlive());

    // Its coins too: fresh pieces from their pool hop and spin from their first frame.
    engine::Object* o = engine::Object::Create("Pools", host);
    auto* pools = o->AddComponent<TvkPoolController>();
    pools->_templatePoolOrders.Set("GoldBehaviour", PoolElementData{"Battle/Coin", 2 * GoldBehaviour::MaxPieces});
    GameSystemManager::InitializeSystem(*pools);
    // A first drop lets the drawing lists grow to hold ten more models; the next one takes the
    // ten pieces that wait in the pool behind them, fresh.
    GoldBehaviour::DropCoins(GoldBehaviour::MaxPieces, glm::vec3(1.0f, 0.0f, 1.0f));
    Frames(200);
    ASSERT_EQ(TvkPoolForTemplates::GetCountOfUnitsInPoolOf<GoldBehaviour>(), 2 * GoldBehaviour::MaxPieces);
    EXPECT_EQ(allocations::During([&] {
                  GoldBehaviour::DropCoins(GoldBehaviour::MaxPieces, glm::vec3(1.0f, 0.0f, 1.0f));
                  Frames(30);
              }),
              0);
    EXPECT_EQ(TvkPoolForTemplates::GetCountOfUnitsInPoolOf<GoldBehaviour>(), GoldBehaviour::MaxPieces) << "ten pieces hop";
}

namespace {
// A bar that notes where it was last put.
class NotingBar : public IEnemyHealthBar {
public:
    glm::vec3 at{0.0f};
    int placed = 0;
    void UpdateHealth(float) override {}
    void UpdatePosition(const glm::vec3& worldPosition) override {
        at = worldPosition;
        ++placed;
    }
};

class BarLinks : public combattest::FakeLinks {
public:
    std::vector<std::unique_ptr<NotingBar>> bars;
    // Handed out first, so that handing out a bar allocates nothing.
    std::vector<std::unique_ptr<NotingBar>> spare;
    std::vector<IEnemyHealthBar*> released;
    IEnemyHealthBar* GetEnemyHealthBar() override {
        if (spare.empty()) return bars.emplace_back(std::make_unique<NotingBar>()).get();
        bars.push_back(std::move(spare.back()));
        spare.pop_back();
        return bars.back().get();
    }
    void ReleaseEnemyHealthBar(IEnemyHealthBar* bar) override { released.push_back(bar); }
};
} // namespace

// After the frame's updates every shown bar is put at its enemy's anchor, while the enemy is
// active; enemies without a bar, and bars given back, are left alone.
TEST_F(EnemyTest, ShownBarsFollowTheirAnchorsAfterEachFrameWhileShown) {
    BarLinks bars;
    CombatLinks::Install(&bars);
    auto enemyWithAnchor = [&](const glm::vec3& at) {
        auto* enemy = LiveEnemy<DummyEnemy>(EnemyId::Wolf, at);
        engine::Object* anchor = engine::Object::Create("BarAnchor", enemy->gameObject());
        anchor->transform().SetLocalPosition(glm::vec3(0.0f, 1.5f, 0.0f));
        enemy->_healthBarPosition.Reset(anchor);
        return enemy;
    };
    auto* moving = enemyWithAnchor(glm::vec3(1.0f, 0.0f, 0.0f));
    auto* resting = enemyWithAnchor(glm::vec3(-3.0f, 0.0f, 0.0f));
    auto* untouched = enemyWithAnchor(glm::vec3(5.0f, 0.0f, 0.0f));
    auto* dying = enemyWithAnchor(glm::vec3(0.0f, 0.0f, 4.0f));
    Frames(6); // the spawn flash is over
    for (auto* e : {moving, resting, dying}) e->ApplyDamage(1.0f, glm::vec3(0.0f));
    ASSERT_EQ(bars.bars.size(), 3u);
    NotingBar& movingBar = *bars.bars[0];
    NotingBar& restingBar = *bars.bars[1];
    NotingBar& dyingBar = *bars.bars[2];

    // Where the anchor is after the frame (a hit enemy flashes smaller for a moment).
    auto anchorOf = [](EnemyBaseBehaviour* e) { return e->_healthBarPosition->transform().Position(); };
    Frames(1);
    EXPECT_EQ(movingBar.at, anchorOf(moving));
    EXPECT_EQ(restingBar.at, anchorOf(resting));
    EXPECT_EQ(dyingBar.at, anchorOf(dying));
    EXPECT_NEAR(dyingBar.at.z, 4.0f, 1e-5f);

    moving->transform().SetPosition(glm::vec3(2.0f, 0.0f, 0.0f));
    resting->gameObject()->SetActive(false);
    const int restingPlaced = restingBar.placed;
    dying->ApplyDamage(dying->MaxHealth, glm::vec3(0.0f));
    ASSERT_TRUE(FramesUntil([&] { return !dying->IsAlive(); }, 20));
    EXPECT_EQ(bars.released, std::vector<IEnemyHealthBar*>{&dyingBar});
    const int dyingPlaced = dyingBar.placed;
    Frames(2);
    EXPECT_EQ(movingBar.at, anchorOf(moving));
    EXPECT_EQ(movingBar.at, glm::vec3(2.0f, 1.5f, 0.0f)) << "the flash is over";
    EXPECT_EQ(restingBar.placed, restingPlaced) << "an inactive enemy's bar stays where it was";
    EXPECT_EQ(dyingBar.placed, dyingPlaced) << "a bar given back is not placed";

    // One going with its bar gives it back, and the others are placed as before.
    resting->gameObject()->SetActive(true);
    engine::Object::DestroyImmediate(moving->gameObject());
    EXPECT_EQ(bars.released.size(), 2u);
    Frames(1);
    EXPECT_GT(restingBar.placed, restingPlaced);
    EXPECT_EQ(bars.bars.size(), 3u) << "no bar for an enemy never hit";
    EXPECT_TRUE(untouched->IsAlive());
    engine::Object::DestroyImmediate(resting->gameObject());
    CombatLinks::Install(&links);
}

// Bars shown and let go in any order among many (an enemy given back to its pool and taken
// again): every bar still shown is placed after each frame and none let go is, and showing and
// letting go bars allocates nothing.
TEST_F(EnemyTest, BarsLetGoInAnyOrderLeaveEveryOtherShownBarPlacedWithoutAllocating) {
    BarLinks bars;
    CombatLinks::Install(&bars);
    constexpr int kEnemies = 6;
    std::vector<EnemyBaseBehaviour*> enemies;
    // The enemies go with the test's bars, however it ends.
    struct Reinstall {
        combattest::FakeLinks& links;
        std::vector<EnemyBaseBehaviour*>& enemies;
        ~Reinstall() {
            for (auto* e : enemies) engine::Object::DestroyImmediate(e->gameObject());
            CombatLinks::Install(&links);
        }
    } reinstall{links, enemies};
    for (int i = 0; i <= kEnemies; ++i) {
        auto* enemy = LiveEnemy<DummyEnemy>(EnemyId::Wolf, glm::vec3(2.0f * static_cast<float>(i), 0.0f, 0.0f));
        engine::Object* anchor = engine::Object::Create("BarAnchor", enemy->gameObject());
        enemy->_healthBarPosition.Reset(anchor);
        enemies.push_back(enemy);
    }
    Frames(6);
    // The first bar of the scene brings the pass that places them all.
    EnemyBaseBehaviour* primer = enemies.back();
    primer->ApplyDamage(1.0f, glm::vec3(0.0f));
    enemies.pop_back();
    engine::Object::DestroyImmediate(primer->gameObject());
    Frames(1);
    for (int i = 0; i < kEnemies; ++i) bars.spare.push_back(std::make_unique<NotingBar>());
    bars.bars.reserve(2 * kEnemies);
    bars.released.reserve(2 * kEnemies);
    EXPECT_EQ(allocations::During([&] {
                  for (auto* e : enemies) e->ApplyDamage(1.0f, glm::vec3(0.0f));
                  Frames(1);
              }),
              0)
        << "showing bars";
    ASSERT_EQ(bars.bars.size(), static_cast<std::size_t>(kEnemies) + 1);
    std::vector<NotingBar*> barOf;
    for (std::size_t i = 1; i < bars.bars.size(); ++i) barOf.push_back(bars.bars[i].get());

    // The first, then the one that took its place, then one from the middle: who goes at each
    // step and who must still be placed after it.
    struct Step {
        int goes;
        std::vector<int> shown;
    };
    const std::vector<Step> steps = {{0, {1, 2, 3, 4, 5}}, {5, {1, 2, 3, 4}}, {2, {1, 3, 4}}, {4, {1, 3}}};
    for (const Step& step : steps) {
        EnemyBaseBehaviour* going = enemies[static_cast<std::size_t>(step.goes)];
        std::vector<int> placedBefore;
        for (NotingBar* bar : barOf) placedBefore.push_back(bar->placed);
        EXPECT_EQ(allocations::During([&] {
                      going->DoOnDisposeToPool();
                      going->gameObject()->SetActive(true); // taken again, not hit yet
                      Frames(2);
                  }),
                  0)
            << "enemy " << step.goes << " going";
        for (int i = 0; i < kEnemies; ++i) {
            const bool shown = std::find(step.shown.begin(), step.shown.end(), i) != step.shown.end();
            const int placed = barOf[static_cast<std::size_t>(i)]->placed - placedBefore[static_cast<std::size_t>(i)];
            EXPECT_EQ(placed, shown ? 2 : 0) << "bar " << i << " after enemy " << step.goes << " went";
        }
    }
    EXPECT_EQ(bars.released.size(), steps.size() + 1) << "the first bar's and one at each step";
}
