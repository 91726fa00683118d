/*
 * Feeds queued pointer events to the input controller frame by frame and checks the events it
 * raises. The fixture subscribes to the controller's static events and writes each one as a line
 * of text into one log, so tests compare both content and order. The screen is 1000 by 1000
 * pixels, so a pixel position divided by 1000 is the viewport position in the log. A controller
 * must be made through Make, which initializes it, before Frame can drive it.
 */
#include "core/gamesystem/GameSystemManager.h"
#include "core/input/TvkInputController.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace varnok;
using engine::PointerPhase;

namespace {

class InputControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        engine::Time::Reset();
        engine::Input::Reset();
        TvkInputController::ResetForTests();
        engine::Screen::Set(1000, 1000);
        // The events are static and the handlers capture the fixture, so every connection is
        // collected here and cut in TearDown before the fixture is gone.
        connections += TvkInputController::OnTouchStarted.Subscribe(
            [this](glm::vec3 p, bool ui) { log.push_back("start " + Pos(p) + (ui ? " ui" : "")); });
        connections += TvkInputController::OnTouchingContinues.Subscribe(
            [this](glm::vec3 p, bool ui) { log.push_back("continue " + Pos(p) + (ui ? " ui" : "")); });
        connections += TvkInputController::OnTouchingCompleted.Subscribe([this](glm::vec3 p, bool ui, bool tap) {
            log.push_back("complete " + Pos(p) + (ui ? " ui" : "") + (tap ? " tap" : ""));
        });
        connections += TvkInputController::Swiped.Subscribe([this](glm::vec3 d) { log.push_back("swipe " + Pos(d)); });
        connections += TvkInputController::Pinching.Subscribe(
            [this](bool closer) { log.push_back(closer ? "pinch closer" : "pinch apart"); });
        connections += TvkInputController::Tapped.Subscribe([this](bool ui) { log.push_back(ui ? "tapped ui" : "tapped"); });
        connections += TvkInputController::PositionRelativeToPressStartPos.Subscribe(
            [this](glm::vec3 d) { log.push_back("from start " + Pos(d)); });
        connections += TvkInputController::PositionRelativeToScreenCenter.Subscribe(
            [this](glm::vec3 d) { log.push_back("from centre " + Pos(d)); });
    }
    void TearDown() override {
        connections.DisconnectAll();
        TvkInputController::ResetForTests();
        engine::Input::Reset();
        engine::World::Reset();
    }
    static std::string Pos(glm::vec3 p) {
        // Three significant digits hide small float errors, so positions can be compared as text:
        // 0.25 prints as 0.25.
        char b[64];
        std::snprintf(b, sizeof b, "(%.3g %.3g)", p.x, p.y);
        return b;
    }
    TvkInputController* Make(bool multiTouch) {
        auto* c = engine::Object::Create("input")->AddComponent<TvkInputController>();
        // The flag is set before InitializeSystem so that start-up already sees it. With false,
        // the controller ends up with a single touch slot and multi-touch is off in the engine's
        // input as well.
        c->_isMultiTouchEnabled = multiTouch;
        GameSystemManager::InitializeSystem(*c);
        return c;
    }
    // One frame lasting dt: queued pointer events are applied, then the controller's hook runs.
    void Frame(TvkInputController* c, float dt, std::vector<engine::PointerEvent> events = {}) {
        engine::Time::BeginFrame(dt);
        for (auto& e : events) engine::Input::Queue(e);
        engine::Input::BeginFrame();
        c->OnUpdate();
    }
    // Keeps the lines that begin with the prefix, in their order. "tapped" matches both tap
    // variants, while "complete" lines that end in "tap" are left out.
    std::vector<std::string> Only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& l : log) {
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        }
        return out;
    }
    std::vector<std::string> log;
    engine::ConnectionList connections;
};

TEST_F(InputControllerTest, ATapIsShorterThan150Milliseconds) {
    struct Case {
        float heldSeconds;
        bool tap;
    };
    // The limit itself is no longer a tap: 0.149 s is one and 0.150 s isn't. The held time is the
    // length of the release frame alone; if the press frame's 0.016 s counted too, the first case
    // would come to 0.165 s and fail.
    const Case cases[] = {{0.149f, true}, {0.150f, false}, {0.3f, false}, {0.0f, true}};
    for (const auto& c : cases) {
        log.clear();
        // Each case drops the previous controller and pointer state. The fixture's subscriptions
        // stay, since they belong to the class and not to one controller.
        engine::World::Reset();
        engine::Input::Reset();
        auto* input = Make(false);
        Frame(input, 0.016f, {{0, PointerPhase::Down, {500, 500}}});
        Frame(input, c.heldSeconds, {{0, PointerPhase::Up, {500, 500}}});
        EXPECT_EQ(Only("tapped").size(), c.tap ? 1u : 0u) << c.heldSeconds;
        ASSERT_EQ(Only("complete").size(), 1u);
        EXPECT_EQ(Only("complete")[0], std::string("complete (0.5 0.5)") + (c.tap ? " tap" : "")) << c.heldSeconds;
    }
}

TEST_F(InputControllerTest, StartAndHoldInOneFrameThenTheOrderOfTheContinuationEvents) {
    auto* input = Make(false);
    Frame(input, 0.016f, {{0, PointerPhase::Down, {250, 750}}});
    // A press raises the start and the first continuation in the same frame. The last line is the
    // distance from the middle: 0.25 - 0.5 = -0.25 across and 0.75 - 0.5 = 0.25 up.
    EXPECT_EQ(log, (std::vector<std::string>{"start (0.25 0.75)", "continue (0.25 0.75)", "from start (0 0)",
                                             "from centre (-0.25 0.25)"}));
    EXPECT_TRUE(input->AtLeastOneTouchExists());
    EXPECT_TRUE(input->Touches()[0].IsValid);
    Frame(input, 0.016f, {{0, PointerPhase::Up, {250, 750}}});
    EXPECT_FALSE(input->Touches()[0].IsValid);
    EXPECT_EQ(input->Touches()[0].StartViewportPosition, glm::vec3(0.0f));
    EXPECT_FALSE(input->AtLeastOneTouchExists());
}

TEST_F(InputControllerTest, SwipesAreSmallMovesOnly) {
    struct Case {
        float pixels; // on a screen 1000 pixels wide
        bool swiped;
    };
    // A move counts from above zero to just below 0.12 of the screen: 119 pixels swipe, 120 don't.
    // The press is at x = 0, so the move equals the new position and no subtraction blurs the
    // limit.
    const Case cases[] = {{0.0f, false}, {50.0f, true}, {119.0f, true}, {120.0f, false}, {300.0f, false}};
    for (const auto& c : cases) {
        log.clear();
        engine::World::Reset();
        engine::Input::Reset();
        auto* input = Make(false);
        Frame(input, 0.016f, {{0, PointerPhase::Down, {0, 500}}});
        Frame(input, 0.016f, {{0, PointerPhase::Move, {c.pixels, 500}}});
        EXPECT_EQ(Only("swipe").size(), c.swiped ? 1u : 0u) << c.pixels;
    }
    // The first continuation after a start never swipes, even when the press moved.
    log.clear();
    engine::World::Reset();
    engine::Input::Reset();
    auto* input = Make(false);
    Frame(input, 0.016f, {{0, PointerPhase::Down, {0, 500}}, {0, PointerPhase::Move, {30, 500}}});
    EXPECT_TRUE(Only("swipe").empty());
}

TEST_F(InputControllerTest, PinchesNeedTwoTouchesAndMultiTouch) {
    auto* input = Make(true);
    Frame(input, 0.016f, {{0, PointerPhase::Down, {100, 500}}, {1, PointerPhase::Down, {900, 500}}});
    // A frame without moves lets both touches settle, and the log is cleared after it, so only the
    // pinches caused by the moves below are counted.
    Frame(input, 0.016f);
    log.clear();
    Frame(input, 0.016f, {{0, PointerPhase::Move, {200, 500}}, {1, PointerPhase::Move, {800, 500}}});
    // Touch 0 moved closer against touch 1's old place, then touch 1 against touch 0's new one.
    EXPECT_EQ(Only("pinch"), (std::vector<std::string>{"pinch closer", "pinch closer"}));
    log.clear();
    Frame(input, 0.016f, {{1, PointerPhase::Move, {900, 500}}});
    // Only touch 1 moved, so there is one event: the gap grew from 0.8 - 0.2 = 0.6 to 0.9 - 0.2 =
    // 0.7.
    EXPECT_EQ(Only("pinch"), (std::vector<std::string>{"pinch apart"}));
    log.clear();
    Frame(input, 0.016f, {{1, PointerPhase::Move, {900.5f, 500}}}); // less than 0.001 of the screen
    EXPECT_TRUE(Only("pinch").empty());

    // Ending touch 0 invalidates touch 1: no pinch until touch 1 starts again.
    Frame(input, 0.016f, {{0, PointerPhase::Up, {200, 500}}});
    EXPECT_FALSE(input->Touches()[1].IsValid);
    Frame(input, 0.016f, {{0, PointerPhase::Down, {100, 500}}});
    log.clear();
    // The gap shrinks from about 0.8 to 0.3, which would be a clear pinch, but pointer 1 was never
    // lifted and pressed again, so its slot is still invalid.
    Frame(input, 0.016f, {{0, PointerPhase::Move, {400, 500}}, {1, PointerPhase::Move, {700, 500}}});
    EXPECT_TRUE(Only("pinch").empty());
}

TEST_F(InputControllerTest, WithoutMultiTouchThereIsNoPinch) {
    auto* input = Make(false);
    EXPECT_FALSE(engine::Input::MultiTouchEnabled());
    Frame(input, 0.016f, {{0, PointerPhase::Down, {100, 500}}, {1, PointerPhase::Down, {900, 500}}});
    Frame(input, 0.016f, {{0, PointerPhase::Move, {300, 500}}, {1, PointerPhase::Move, {700, 500}}});
    EXPECT_TRUE(Only("pinch").empty());
    EXPECT_EQ(input->Touches().size(), 1u);
}

TEST_F(InputControllerTest, TouchesOverTheUIAreFlagged) {
    engine::ui::Widgets::CreateCanvas("hud");
    auto* canvas = engine::World::Get().FindObjectByName("hud");
    engine::ui::Image* bar = engine::ui::Widgets::CreatePanel(canvas, "bar", {1, 1, 1, 1}, 0);
    // The anchors stretch the bar over the upper half of the screen with no margin, so y = 800 is
    // over the UI and y = 200 isn't.
    bar->rectTransform()->SetAnchors({0, 0.5f}, {1, 1});
    bar->rectTransform()->SetOffsets({0, 0}, {0, 0});
    auto* input = Make(false);
    Frame(input, 0.016f, {{0, PointerPhase::Down, {500, 800}}});
    Frame(input, 0.05f, {{0, PointerPhase::Move, {500, 200}}});
    // The touch lasts 0.05 + 0.05 = 0.1 s, below the limit of 0.15 s, so it is still a tap
    // although it moved by 0.6 of the screen.
    Frame(input, 0.05f, {{0, PointerPhase::Up, {500, 200}}});
    EXPECT_EQ(Only("start"), (std::vector<std::string>{"start (0.5 0.8) ui"}));
    EXPECT_EQ(Only("continue"), (std::vector<std::string>{"continue (0.5 0.8) ui", "continue (0.5 0.2)"}));
    // The tap remembers where it started; the completion says where it ended.
    EXPECT_EQ(Only("tapped"), (std::vector<std::string>{"tapped ui"}));
    EXPECT_EQ(Only("complete"), (std::vector<std::string>{"complete (0.5 0.2) tap"}));
}

TEST_F(InputControllerTest, TheCameraIsTakenOnceWhenTheControllerStarts) {
    int asked = 0;
    // The source hands back a function that turns pixels into viewport positions. It divides by
    // 2000 and not by the screen's 1000, so (1000, 500) becoming (0.5, 0.25) proves that this
    // function was used. It has to be set before Make, where the controller takes it.
    TvkInputController::SetMainCameraSource([&asked] {
        ++asked;
        return [](const glm::vec2& p) { return glm::vec3(p.x / 2000.0f, p.y / 2000.0f, 0.0f); };
    });
    auto* input = Make(false);
    Frame(input, 0.016f, {{0, PointerPhase::Down, {1000, 500}}});
    Frame(input, 0.016f);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Only("start"), (std::vector<std::string>{"start (0.5 0.25)"}));
}

TEST_F(InputControllerTest, NothingIsReadBeforeAControllerStarts) {
    // The component is added without InitializeSystem, so it has never started. OnUpdate is called
    // by hand with a press waiting, and must still raise nothing.
    auto* input = engine::Object::Create("idle")->AddComponent<TvkInputController>();
    engine::Input::Queue({0, PointerPhase::Down, {1, 1}});
    engine::Input::BeginFrame();
    input->OnUpdate();
    EXPECT_FALSE(TvkInputController::IsActive());
    EXPECT_TRUE(log.empty());
}

} // namespace
