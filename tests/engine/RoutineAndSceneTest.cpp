/*
 * Tests routines (coroutines owned by components), asynchronous scene loading and the frame
 * budget, mostly by stepping the application one 0.1 s frame at a time. Routines append lines to a
 * log owned by the fixture, so a test can compare what ran with the number of frames it asked for.
 * RoutineTest resets the world and the clock, and the scene, predicate and lifetime fixtures
 * derive from it. The lifetime tests pair a menu with a widget whose slide it awaits, then destroy
 * them in different orders.
 */
#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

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
        // Routines hold a reference to the fixture's log. Resetting the world here drops those
        // still waiting while the log is alive.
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

// Awaiting Child runs it up to its own first wait, and Parent goes on in the same frame in which
// Child ends.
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
    // Two frames make 0.2 s of the 0.3 s wait. The third completes it, and the frame counter then
    // reads 3.
    Frames(2);
    EXPECT_EQ(log.size(), 1u);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "after 3"}));
}

TEST_F(RoutineTest, GameTimeWaitsStopWithTheTimeScaleAndRealTimeWaitsDoNot) {
    Runner* r = Object::Create("r")->AddComponent<Runner>();
    // At scale 0 game time stands still, so the 0.1 s wait cannot end, while the third of the five
    // frames already covers 0.25 s of real time.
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
    // The closure is a temporary that dies after this statement, while the routine lives on.
    // Captures would be read through the dead closure, but parameters are kept in the coroutine's
    // frame, so the gate and the log are passed as arguments.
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
    // Each frame holds 0.1 / 0.02 = 5 steps, so ten frames make 50.
    EXPECT_EQ(c->steps, 50);
    Time::SetTimeScale(0.5f);
    c->steps = 0;
    Frames(10);
    // Half speed gives 0.05 s a frame, or 2.5 steps, so the remainder has to carry over between
    // frames for the total to reach 25.
    EXPECT_EQ(c->steps, 25);
}

class SceneTest : public RoutineTest {};

TEST_F(SceneTest, AsynchronousLoadsFinishInALaterFrameAndUnloadsTakeTheirObjectsButNotKeptOnes) {
    // The callback builds the scene's content during the load. What it creates must belong to
    // Arena, although Lobby is still the active scene.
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
    // The load spans two frames: after the first it reports progress but has not completed, and
    // the scene can be found after the second.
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
    // The application object outlives this test, so the rate of 120 must not stay behind.
    app.ResetForTests();
}

} // namespace

namespace {

class OwningPredicateTest : public RoutineTest {};

// The flag comes by value, so the routine's frame holds its own share and the predicate stays
// valid even if the caller lets go.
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
    // The implicit scene gives up the active role as soon as a scene is loaded by name.
    engine::World::Get().Scenes().LoadScene("Lobby");
    EXPECT_EQ(engine::World::Get().Scenes().GetActiveScene()->Name(), "Lobby");
    engine::World::Get().Scenes().LoadScene("Second");
    EXPECT_EQ(engine::World::Get().Scenes().GetActiveScene()->Name(), "Lobby"); // additive loads keep it
    engine::World::Reset();
}

} // namespace

namespace {

using namespace engine;

// A widget with a slide routine that reads its rectangle every frame.
class Widget : public Component {
public:
    std::vector<std::string>* log = nullptr;
    // Moves the rectangle by one unit along x per frame, taking the first step as soon as the
    // routine starts. The rectangle pointer is fetched once and kept across the waits, so the
    // routine must not resume after the widget's object is gone.
    Routine Slide(int frames) {
        ui::RectTransform* rect = GetComponent<ui::RectTransform>();
        for (int i = 0; i < frames; ++i) {
            rect->SetAnchoredPosition(rect->AnchoredPosition() + glm::vec2(1.0f, 0.0f));
            log->push_back("slide " + gameObject()->Name());
            co_await NextFrame{};
        }
    }
};

// A menu that waits for its widget's slide, and starts it again when it is switched off (as a
// closing animation would).
class Menu : public Component {
public:
    std::vector<std::string>* log = nullptr;
    Ref<Widget> widget;
    bool slideOnDisable = false;
    int slideFrames = 3;
    // What the last start returned (0: it did not start or ended at once).
    RoutineId* started = nullptr;
    // The slide works on the widget's members, not the menu's, so this routine depends on an
    // object that may go before the menu does. The widget must be set before the routine runs.
    Routine Show() {
        log->push_back("menu waits");
        co_await widget->Slide(slideFrames);
        log->push_back("menu after slide " + gameObject()->Name());
    }
    void StartShow() { Note(StartRoutine(Show())); }

protected:
    void OnDisable() override {
        // The Ref is tested first because the widget may already be destroyed when the menu is
        // disabled. In that case no start is tried and no id is noted.
        if (slideOnDisable && widget) Note(StartRoutine(Show()));
    }

private:
    void Note(RoutineId id) {
        if (started) *started = id;
    }
};

// Routines that outlive what they read: a routine awaiting another component's routine, owners
// destroyed in the order a shutdown or a scene switch destroys them, routines started while
// their owner goes.
class RoutineLifetimeTest : public RoutineTest {
protected:
    // A panel with a menu and, under it, a widget with a rectangle.
    Menu* MakePanel(const std::string& name, Object* widgetParent = nullptr) {
        // Without a parent argument the widget goes under the panel and is destroyed with it.
        // Tests pass another parent to let the two go separately.
        Object* panel = Object::Create(name);
        panel->AddComponent<ui::RectTransform>();
        Menu* menu = panel->AddComponent<Menu>();
        menu->log = &log;
        Object* w = Object::Create(name + " widget", widgetParent ? widgetParent : panel);
        w->AddComponent<ui::RectTransform>();
        Widget* widget = w->AddComponent<Widget>();
        widget->log = &log;
        menu->widget.Reset(widget);
        return menu;
    }
};

TEST_F(RoutineLifetimeTest, ARoutineAwaitingAnotherComponentsRoutineStopsWhenThatComponentGoes) {
    Menu* menu = MakePanel("panel", Object::Create("elsewhere"));
    Ref<Menu> kept(menu);
    menu->StartShow();
    EXPECT_EQ(log, (std::vector<std::string>{"menu waits", "slide panel widget"}));
    Object::Destroy(menu->widget->gameObject());
    Frames(1); // it goes at the end of this frame
    // The slide may still take a step in the frame that destroys the widget, so the log is copied
    // only afterwards. With three slide steps, the first taken at the start, a routine left
    // running would add lines within the next three frames.
    const std::vector<std::string> seen = log;
    Frames(3);
    EXPECT_EQ(log, seen) << "nothing ran on the gone widget";
    for (const std::string& line : log) EXPECT_EQ(line.rfind("menu after", 0), std::string::npos) << line;
    EXPECT_TRUE(kept);
    EXPECT_EQ(World::Get().Routines().Count(), 0u) << "the waiting menu routine ended with it";
}

TEST_F(RoutineLifetimeTest, ASceneSwitchStopsTheRoutinesOfItsObjectsWhileAKeptOwnerWaitsOnThem) {
    auto& scenes = World::Get().Scenes();
    scenes.LoadScene("Game");
    Object* keptRoot = Object::Create("kept");
    Object::DontDestroyOnLoad(keptRoot);
    Menu* menu = MakePanel("battle panel", Object::Create("battle"));
    // The panel moves under the kept root and survives the switch, while its widget stays under an
    // object of the Game scene.
    menu->gameObject()->transform().SetParent(&keptRoot->transform(), false);
    // Only seven frames follow, so a slide of 100 cannot finish by itself and the unload has to
    // end it.
    menu->slideFrames = 100;
    menu->StartShow();
    auto next = scenes.LoadSceneAsync("MainMenu");
    Frames(3);
    scenes.SetActiveScene(scenes.GetSceneByName("MainMenu"));
    auto unload = scenes.UnloadSceneAsync("Game");
    Frames(4);
    ASSERT_TRUE(unload->IsDone());
    for (const std::string& line : log) EXPECT_NE(line, "menu after slide battle panel");
    EXPECT_EQ(World::Get().Routines().Count(), 0u);
}

TEST_F(RoutineLifetimeTest, AShutdownThatDestroysChildrenFirstRunsNoRoutineOnWhatIsGone) {
    Menu* menu = MakePanel("panel");
    menu->slideOnDisable = true;
    menu->StartShow();
    Frames(1);
    // Drops the lines of the slide's first two steps, so that what follows was written during the
    // reset alone.
    log.clear();
    World::Reset();
    // The widget went first (children before parents): the menu's closing slide cannot start.
    for (const std::string& line : log) EXPECT_EQ(line.rfind("slide", 0), std::string::npos) << line;
    EXPECT_EQ(World::Get().Routines().Count(), 0u);
}

TEST_F(RoutineLifetimeTest, ARoutineStartedByAComponentThatIsBeingDestroyedDoesNotStart) {
    Menu* menu = MakePanel("panel");
    Object* widgetObject = menu->widget->gameObject();
    widgetObject->transform().SetParent(nullptr, false); // the widget outlives the panel
    menu->slideOnDisable = true;
    // Starting from 1, a final 0 proves that OnDisable ran and StartRoutine refused, not that
    // nothing was called.
    RoutineId started = 1;
    menu->started = &started;
    Object::Destroy(menu->gameObject());
    Frames(1);
    EXPECT_EQ(started, 0u);
    // Calling Show only creates the routine. Had its body begun, "menu waits" would be in the log.
    EXPECT_TRUE(log.empty());
    Frames(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(World::Get().Routines().Count(), 0u);
}

TEST_F(RoutineLifetimeTest, StoppingARoutineWhileItRunsEndsItAfterItsStepAndFreesItAtOnceOtherwise) {
    struct Self : Component {
        std::vector<std::string>* log = nullptr;
        Routine StopsItself() {
            log->push_back("step");
            co_await NextFrame{};
            // The routine is running here, so the stop takes effect at its next co_await: this
            // step is finished and the following one does not come.
            StopAllRoutines();
            log->push_back("rest of the step");
            co_await NextFrame{};
            log->push_back("never");
        }
        Routine Waits() {
            co_await NextFrame{};
            log->push_back("never either");
        }
    };
    Self* s = Object::Create("s")->AddComponent<Self>();
    s->log = &log;
    s->StartRoutine(s->StopsItself());
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"step", "rest of the step"}));
    // This one is suspended when it is stopped, so it can be freed without waiting for another
    // frame.
    const RoutineId id = s->StartRoutine(s->Waits());
    EXPECT_EQ(World::Get().Routines().Count(), 1u);
    s->StopRoutine(id);
    EXPECT_EQ(World::Get().Routines().Count(), 0u) << "its frame is freed with the stop";
    Frames(2);
    EXPECT_EQ(log.size(), 2u);
}

} // namespace
