#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

class Runner : public Component {};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Time::Reset();
        Application::Get().ResetForTests();
        Time::SetFixedFrameTime(0.1f);
    }
    void TearDown() override {
        World::Reset();
        Time::SetFixedFrameTime(0.0f);
        Time::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Application::Get().RunFrame(0.1f);
    }
    std::vector<std::string> log;
};

Routine Waits(std::vector<std::string>& log, float seconds) {
    log.push_back("start");
    co_await WaitForSeconds(seconds);
    log.push_back("after " + std::to_string(Time::FrameCount()));
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child");
    co_await NextFrame{};
    log.push_back("child done");
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent");
    co_await Child(log);
    log.push_back("parent done");
}

Routine RealTime(std::vector<std::string>& log) {
    co_await WaitForSecondsRealtime(0.25f);
    log.push_back("real");
}

TEST_F(RoutineTest, ARoutineRunsToItsFirstWaitAtOnceAndResumesWhenTheGameTimeIsUp) {
    Runner* r = Object::Create("r")->AddComponent<Runner>();
    r->StartRoutine(Waits(log, 0.3f));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    Frames(2);
    EXPECT_EQ(log.size(), 1u);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "after 3"}));
}

TEST_F(RoutineTest, GameTimeWaitsStopWithTheTimeScaleAndRealTimeWaitsDoNot) {
    Runner* r = Object::Create("r")->AddComponent<Runner>();
    Time::SetTimeScale(0.0f);
    r->StartRoutine(Waits(log, 0.1f));
    r->StartRoutine(RealTime(log));
    Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "real"}));
    Time::SetTimeScale(1.0f);
    Frames(1);
    EXPECT_EQ(log.back().rfind("after", 0), 0u);
}

TEST_F(RoutineTest, AnAwaitedRoutineRunsAsAChild) {
    Runner* r = Object::Create("r")->AddComponent<Runner>();
    r->StartRoutine(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "child"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "child", "child done", "parent done"}));
}

TEST_F(RoutineTest, RoutinesStopWhenTheirObjectIsDeactivatedOrDestroyed) {
    Object* a = Object::Create("a");
    a->AddComponent<Runner>()->StartRoutine(Waits(log, 0.2f));
    Object* b = Object::Create("b");
    b->AddComponent<Runner>()->StartRoutine(Waits(log, 0.2f));
    a->SetActive(false);
    Object::Destroy(b);
    Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "start"}));
    EXPECT_EQ(World::Get().Routines().Count(), 0u);
}

TEST_F(RoutineTest, WaitUntilTestsItsConditionEachFrame) {
    bool open = false;
    Runner* r = Object::Create("r")->AddComponent<Runner>();
    r->StartRoutine([](bool& gate, std::vector<std::string>& out) -> Routine {
        co_await WaitUntil([&gate] { return gate; });
        out.push_back("through");
    }(open, log));
    Frames(3);
    EXPECT_TRUE(log.empty());
    open = true;
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"through"}));
}

TEST_F(RoutineTest, FixedStepsFollowScaledTime) {
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    Time::SetFixedDeltaTime(0.02f);
    auto* c = Object::Create("c")->AddComponent<Counter>();
    Frames(1); // Start runs after the first frame's fixed steps
    c->steps = 0;
    Frames(10); // one second at 0.1 s per frame
    EXPECT_EQ(c->steps, 50);
    Time::SetTimeScale(0.5f);
    c->steps = 0;
    Frames(10);
    EXPECT_EQ(c->steps, 25);
}

class SceneTest : public RoutineTest {};

TEST_F(SceneTest, AsynchronousLoadsFinishInALaterFrameAndUnloadsTakeTheirObjectsButNotKeptOnes) {
    SceneManager::RegisterSceneContent("Arena", 0, [](Scene&) { Object::Create("arena thing"); });
    auto& scenes = World::Get().Scenes();
    scenes.LoadScene("Lobby");
    Ref<Object> kept(Object::Create("kept"));
    Object::DontDestroyOnLoad(kept.Get());
    Ref<Object> lobbyThing(Object::Create("lobby thing"));

    auto op = scenes.LoadSceneAsync("Arena");
    bool completed = false;
    op->Completed.Subscribe([&](AsyncOperation& o) {
        completed = true;
        EXPECT_TRUE(o.IsDone());
    });
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(scenes.GetSceneByName("Arena"), nullptr);
    Frames(1);
    EXPECT_FALSE(completed);
    EXPECT_GT(op->Progress(), 0.0f);
    Frames(1);
    ASSERT_TRUE(completed);
    ASSERT_NE(scenes.GetSceneByName("Arena"), nullptr);
    ASSERT_NE(World::Get().FindObjectByName("arena thing"), nullptr);
    EXPECT_EQ(World::Get().FindObjectByName("arena thing")->GetScene()->Name(), "Arena");

    scenes.SetActiveScene(scenes.GetSceneByName("Arena"));
    auto unload = scenes.UnloadSceneAsync("Lobby");
    Frames(3);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(lobbyThing);
    EXPECT_TRUE(kept);
    EXPECT_EQ(scenes.GetSceneByName("Lobby"), nullptr);
    EXPECT_EQ(scenes.GetActiveScene()->Name(), "Arena");
}

} // namespace

namespace {

TEST(FrameLimiterTest, AnUnknownRefreshRateFallsBackToSixtyFramesASecond) {
    auto& app = engine::Application::Get();
    app.SetTargetFrameRate(0);
    EXPECT_DOUBLE_EQ(app.FrameBudgetSeconds(), 1.0 / 60.0);
    app.SetTargetFrameRate(-5);
    EXPECT_DOUBLE_EQ(app.FrameBudgetSeconds(), 1.0 / 60.0);
    app.SetTargetFrameRate(120);
    EXPECT_DOUBLE_EQ(app.FrameBudgetSeconds(), 1.0 / 120.0);
    app.ResetForTests();
}

} // namespace

namespace {

class OwningPredicateTest : public RoutineTest {};

engine::Routine WaitOnShared(std::shared_ptr<bool> flag, std::vector<std::string>& log) {
    auto ready = [flag] { return *flag; }; // owns a copy: named, then passed by reference
    co_await engine::WaitUntil(ready);
    log.push_back("shared ready");
}

TEST_F(OwningPredicateTest, APredicateThatOwnsStateWaitsSafely) {
    auto flag = std::make_shared<bool>(false);
    auto* r = engine::Object::Create("r")->AddComponent<Runner>();
    r->StartRoutine(WaitOnShared(flag, log));
    Frames(2);
    EXPECT_TRUE(log.empty());
    *flag = true;
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"shared ready"}));
    EXPECT_EQ(flag.use_count(), 1); // the routine's copies are gone, none released twice
}

} // namespace

namespace {

TEST(ImplicitSceneTest, ObjectsMadeBeforeAnySceneDoNotKeepTheFirstSceneFromBecomingActive) {
    engine::World::Reset();
    engine::Object::Create("early"); // lands in the stand-in scene
    EXPECT_EQ(engine::World::Get().Scenes().GetActiveScene()->Name(), "Default");
    engine::World::Get().Scenes().LoadScene("Lobby");
    EXPECT_EQ(engine::World::Get().Scenes().GetActiveScene()->Name(), "Lobby");
    engine::World::Get().Scenes().LoadScene("Second");
    EXPECT_EQ(engine::World::Get().Scenes().GetActiveScene()->Name(), "Lobby"); // additive loads keep it
    engine::World::Reset();
}

} // namespace
