/*
 * Exercises the panel and popup controller, the frame animations, the press feedback and the
 * crossfade on a freshly built UI skeleton. A frame test adds its frames, calls Start so that the
 * controller takes them in, then opens and closes them and moves time on with Run. The checks look
 * at the current frame, the popup stack and the queues, at which objects are active, and at the
 * shared log of frame hooks. Animated frames take 0.2 s each way, so Run(0.2f) finishes a
 * transition and Run(0.1f) stops half-way through it.
 */
#include "UIFixtures.h"

#include "core/gamesystem/GameSystemManager.h"
#include "core/logger/TvkLogger.h"
#include "core/ui/CrossfadeBehaviour.h"
#include "core/ui/TvkUIController.h"
#include "core/ui/TvkUiScaleDownOnClickAnimation.h"
#include "core/ui/UITweenAnimations.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace varnok;
using fixtures::Log;
using fixtures::MakeFrame;
using Anim = UITweenAnimations::AnimationTypes;

namespace {

class UIFrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        engine::Time::Reset();
        engine::Screen::Set(540, 960);
        // The slide offsets keep the screen size they have read, so it is dropped after the new
        // size is set; otherwise a size read in an earlier test would stay in use.
        UITweenAnimations::ResetScreenSize();
        controller = TvkUIController::BuildSkeleton(nullptr);
    }
    void TearDown() override {
        engine::World::Reset();
        // Listeners set by the tests capture local vectors by reference, so none may stay behind
        // for the messages of the next test.
        TvkLogger::SetOutputListener(nullptr);
    }
    // With None both ways a panel opens and closes within the call, without a tick.
    fixtures::Panel* AddPanel(const std::string& key, Anim open = Anim::None, Anim close = Anim::None) {
        return MakeFrame<fixtures::Panel>(controller->_panelLayer.Get(), key, &log, open, close);
    }
    fixtures::Popup* AddPopup(const std::string& key, bool backgroundClose = true, bool queue = true) {
        // Both ways are animated, so a popup's close ends, and a waiting request goes through,
        // after 0.2 s of ticks rather than inside the call.
        auto* p = MakeFrame<fixtures::Popup>(controller->_popupManager.Get(), key, &log, Anim::ShrinkToCenter, Anim::ShrinkToCenter);
        p->SetFlags(backgroundClose, queue);
        return p;
    }
    void Start() { GameSystemManager::InitializeSystem(*controller); }
    // Moves the tweens on by real (and game) time in steps.
    void Run(float seconds, float step = 0.05f) {
        // Run(0.2f) gives four ticks. Zero seconds gives none, which one test uses to ask for a
        // popup again right after its close began.
        for (float t = 0.0f; t < seconds - 1e-6f; t += step) engine::Tweens::Manager().Tick(step, step);
    }
    engine::Object* Blocker() { return controller->popupBackgroundBlocker->gameObject(); }

    TvkUIController* controller = nullptr;
    // Frames hold a pointer to this log, so it lives in the fixture, which outlasts the world
    // reset in TearDown.
    Log log;
};

TEST_F(UIFrameworkTest, StartHidesEveryFrameAndFindsOneCrossfade) {
    auto* a = AddPanel("A");
    auto* p = AddPopup("P");
    std::vector<std::string> logged;
    TvkLogger::SetOutputListener([&](const std::string& m) { logged.push_back(m); });
    Start();
    EXPECT_FALSE(a->gameObject()->ActiveSelf());
    EXPECT_FALSE(p->gameObject()->ActiveSelf());
    EXPECT_NE(a->RectTransform(), nullptr);
    EXPECT_NE(controller->CrossFadeObject(), nullptr);
    // The skeleton brings exactly one crossfade, so the start has nothing to report.
    EXPECT_TRUE(logged.empty());
    EXPECT_EQ(controller->Panels().size(), 1u);
    EXPECT_EQ(controller->Popups().size(), 1u);
    EXPECT_EQ(controller->MainCanvasSize(), glm::vec2(540, 960));
}

TEST_F(UIFrameworkTest, AMissingOrDoubledCrossfadeIsReported) {
    struct Case {
        int extra; // crossfades besides the skeleton's one
        const char* message;
    };
    const Case cases[] = {
        {-1, "<color=red>There is no crossfade object on the UI Controller. One crossfade object is needed.</color>"},
        {1, "<color=red>There are more than one crossfade object on the UI Controller. Only one crossfade object is "
            "needed.</color>"},
    };
    for (const auto& c : cases) {
        // Each case needs a skeleton of its own, since the case before leaves one with the wrong
        // number of crossfades.
        engine::World::Reset();
        controller = TvkUIController::BuildSkeleton(nullptr);
        auto* existing = controller->gameObject()->GetComponentInChildren<CrossfadeBehaviour>(true);
        if (c.extra < 0) engine::Object::DestroyImmediate(existing->gameObject());
        if (c.extra > 0) engine::Object::Create("Second", controller->gameObject())->AddComponent<CrossfadeBehaviour>();
        std::vector<std::string> logged;
        TvkLogger::SetOutputListener([&](const std::string& m) { logged.push_back(m); });
        Start();
        // Comparing the whole list also proves that the message came once and alone.
        EXPECT_EQ(logged, (std::vector<std::string>{c.message}));
        // With two to choose from neither is taken, so the result is null just as it is with none.
        EXPECT_EQ(controller->CrossFadeObject(), nullptr);
    }
}

TEST_F(UIFrameworkTest, PanelRequestsWaitForTheCloseOfTheCurrentPanel) {
    auto* a = AddPanel("A", Anim::ShrinkToCenter, Anim::ShrinkToCenter);
    auto* b = AddPanel("B", Anim::ShrinkToCenter, Anim::ShrinkToCenter);
    auto* c = AddPanel("C", Anim::ShrinkToCenter, Anim::ShrinkToCenter);
    Start();
    std::vector<std::string> closedPanels;
    controller->PanelClosed.Subscribe([&](TvkPanelBase* p) { closedPanels.push_back(p->ContextKey()); });
    controller->OpenPanelWithName("A");
    Run(0.2f);
    controller->OpenPanelWithName("B");
    controller->OpenPanelWithName("C");
    // A is open, so both requests are held in the order they were made.
    EXPECT_EQ(controller->QueuedPanelRequests(), 2u);
    Run(1.0f);
    // Nothing closes A, so B waits.
    EXPECT_EQ(controller->CurrentPanel(), a);
    EXPECT_FALSE(b->gameObject()->ActiveSelf());

    controller->CloseCurrentPanel();
    Run(0.1f);
    EXPECT_EQ(controller->CurrentPanel(), a); // still closing
    Run(0.1f);
    EXPECT_EQ(controller->CurrentPanel(), b);
    EXPECT_FALSE(a->gameObject()->ActiveSelf());
    EXPECT_TRUE(b->gameObject()->ActiveSelf());
    EXPECT_FALSE(c->gameObject()->ActiveSelf());
    // The end of A's close let B through and nothing more; C waits for B to close in its turn.
    EXPECT_EQ(controller->QueuedPanelRequests(), 1u);
    Run(0.2f);
    controller->CloseCurrentPanel();
    Run(0.2f);
    EXPECT_EQ(controller->CurrentPanel(), c);
    // C is still open, so it is not among the closed panels.
    EXPECT_EQ(closedPanels, (std::vector<std::string>{"A", "B"}));
}

TEST_F(UIFrameworkTest, ReopeningTheCurrentPanelShowsItAgainAfterItsClose) {
    auto* a = AddPanel("A", Anim::ShrinkToCenter, Anim::ShrinkToCenter);
    Start();
    controller->OpenPanelWithName("A");
    Run(0.2f);
    controller->OpenPanelWithName("A");
    EXPECT_EQ(controller->QueuedPanelRequests(), 1u);
    // Drops the entries of the first opening, so the comparison below covers just the close and
    // what it sets off.
    log.clear();
    controller->CloseCurrentPanel();
    Run(0.2f);
    // The queued opening starts inside the close's end; the rest of the close must not hide it.
    EXPECT_EQ(log, (std::vector<std::string>{"A close started", "A closed (still shown)", "A reset",
                                             "A open started (shown)"}));
    EXPECT_TRUE(a->gameObject()->ActiveSelf());
    Run(0.2f);
    EXPECT_TRUE(a->gameObject()->ActiveSelf());
    // The close had shrunk the panel to nothing, so the second opening has to bring it back to
    // full size.
    EXPECT_EQ(a->transform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(controller->CurrentPanel(), a);
}

TEST_F(UIFrameworkTest, UnknownKeysAndRecordsForNoFrameAreIgnored) {
    AddPanel("A");
    AddPopup("P");
    Start();
    controller->OpenPanelWithName("Nope");
    controller->OpenPanelWithParameters(std::make_shared<fixtures::Record>("Nope", 1));
    controller->OpenPopupWithName("Nope");
    controller->OpenPopupWithParameters(std::make_shared<fixtures::Record>("Nope", 1));
    EXPECT_EQ(controller->CurrentPanel(), nullptr);
    EXPECT_EQ(controller->CurrentPopup(), nullptr);
    EXPECT_EQ(controller->QueuedPanelRequests(), 0u);
    EXPECT_EQ(controller->QueuedPopupRequests(), 0u);
    EXPECT_EQ(controller->CurrentPopupKey(), "");
    EXPECT_TRUE(log.empty());
    // With nothing open there is no frame to close; the two calls pass by simply returning.
    controller->CloseCurrentPanel();
    controller->CloseCurrentPopup();
}

TEST_F(UIFrameworkTest, AFrameKeepsItsLastRecord) {
    auto* a = AddPanel("A");
    Start();
    controller->OpenPanelWithParameters(std::make_shared<fixtures::Record>("A", 7));
    controller->CloseCurrentPanel();
    // Opened by name, without a record, so the 7 read below can only come from the first opening.
    controller->OpenPanelWithName("A");
    auto record = a->ParametersAs<fixtures::Record>();
    // Ends the test on null, because the next check reads through the pointer.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->value, 7);
}

// From bottom to top the stack goes through First; First, Urgent; First, Queued; First; and then
// empty. Urgent is set to skip the queue, so it opens at once while Queued has to wait for the
// popup on top to close.
TEST_F(UIFrameworkTest, PopupsStackOverTheirBlockerAndQueue) {
    auto* first = AddPopup("First");
    auto* queued = AddPopup("Queued");
    auto* urgent = AddPopup("Urgent", true, false);
    Start();
    engine::Object* layer = controller->_popupManager.Get();
    EXPECT_FALSE(Blocker()->ActiveSelf());

    controller->OpenPopupWithName("First");
    EXPECT_EQ(controller->CurrentPopupKey(), "First");
    EXPECT_TRUE(Blocker()->ActiveSelf());
    // Sibling order decides what lies behind what: the blocker comes first and the newest popup
    // last.
    EXPECT_EQ(Blocker()->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(first->transform().GetSiblingIndex(), layer->transform().ChildCount() - 1);
    Run(0.2f);

    controller->OpenPopupWithName("Queued");
    EXPECT_EQ(controller->QueuedPopupRequests(), 1u);
    EXPECT_FALSE(queued->gameObject()->ActiveSelf());
    controller->OpenPopupWithName("Urgent");
    EXPECT_EQ(controller->OpenedPopups(), (std::vector<TvkPopupBase*>{first, urgent}));
    EXPECT_EQ(controller->CurrentPopupKey(), "Urgent");
    // Behind every popup of the layer, the covered one included.
    EXPECT_EQ(Blocker()->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(urgent->transform().GetSiblingIndex(), layer->transform().ChildCount() - 1);
    Run(0.2f);

    controller->CloseCurrentPopup();
    Run(0.2f);
    // The queued popup opens at the close, over the one that is current again.
    EXPECT_EQ(controller->OpenedPopups(), (std::vector<TvkPopupBase*>{first, queued}));
    EXPECT_EQ(controller->CurrentPopupKey(), "Queued");
    // One popup closed and another opened in the same moment, and the blocker has to be up after
    // the exchange.
    EXPECT_TRUE(Blocker()->ActiveSelf());
    Run(0.2f);
    controller->CloseCurrentPopup();
    Run(0.2f);
    controller->CloseCurrentPopup();
    Run(0.2f);
    EXPECT_TRUE(controller->OpenedPopups().empty());
    EXPECT_EQ(controller->CurrentPopupKey(), "");
    EXPECT_FALSE(Blocker()->ActiveSelf());
    // The blocker is hidden, not removed, and stays a child of the popup layer.
    EXPECT_EQ(Blocker()->Parent(), layer);
}

// Close on a frame takes out that very popup wherever it lies, so Lower, Upper becomes Upper
// instead of losing its top. The end of a covered popup's close must not start the waiting request
// either, because Upper is still open; Upper's own close does that.
TEST_F(UIFrameworkTest, ClosingAPopupUnderTheTopRemovesThatPopup) {
    auto* lower = AddPopup("Lower");
    auto* waiting = AddPopup("Waiting");
    auto* upper = AddPopup("Upper", true, false);
    Start();
    controller->OpenPopupWithName("Lower");
    controller->OpenPopupWithName("Upper");
    controller->OpenPopupWithName("Waiting");
    Run(0.2f);
    lower->Close();
    Run(0.2f);
    EXPECT_FALSE(lower->gameObject()->ActiveSelf());
    EXPECT_EQ(controller->OpenedPopups(), (std::vector<TvkPopupBase*>{upper}));
    EXPECT_EQ(controller->CurrentPopup(), upper);
    EXPECT_TRUE(Blocker()->ActiveSelf());
    EXPECT_TRUE(upper->gameObject()->ActiveSelf());
    // The waiting request still waits for the popup on top.
    EXPECT_FALSE(waiting->gameObject()->ActiveSelf());
    upper->Close();
    Run(0.2f);
    EXPECT_EQ(controller->OpenedPopups(), (std::vector<TvkPopupBase*>{waiting}));
}

// A popup that skips the queue can be asked for while its own close is still running, so an old
// close and a new opening overlap on one object. The overtaken close must not hide the popup, take
// it off the stack or let a queued request through. The loop tries this with Urgent alone, the
// second part with First below it and Queued waiting.
TEST_F(UIFrameworkTest, APopupOutsideTheQueueOpenedAgainWhileItClosesIsOnTheStackOnce) {
    auto* first = AddPopup("First");
    auto* queued = AddPopup("Queued");
    auto* urgent = AddPopup("Urgent", true, false);
    Start();
    using Stack = std::vector<TvkPopupBase*>;
    // Alone, asked for again at once or half-way through its close.
    for (float closedFor : {0.0f, 0.1f}) {
        SCOPED_TRACE(testing::Message() << "asked again after " << closedFor << " s");
        controller->OpenPopupWithName("Urgent");
        Run(0.2f);
        controller->CloseCurrentPopup();
        Run(closedFor);
        controller->OpenPopupWithName("Urgent");
        // The popup has one entry directly after the call, although its close never reached its
        // end.
        EXPECT_EQ(controller->OpenedPopups(), Stack{urgent});
        // Twice the length of one animation, so the end of the old close would show here if it
        // still had an effect.
        Run(0.4f);
        // The second opening wins: shown, once, with its blocker behind it.
        EXPECT_EQ(controller->OpenedPopups(), Stack{urgent});
        EXPECT_TRUE(urgent->gameObject()->ActiveSelf());
        EXPECT_TRUE(Blocker()->ActiveSelf());
        controller->CloseCurrentPopup();
        Run(0.4f);
        // An empty stack and a hidden blocker also give the next round the same starting point.
        EXPECT_TRUE(controller->OpenedPopups().empty());
        EXPECT_FALSE(urgent->gameObject()->ActiveSelf());
        EXPECT_FALSE(Blocker()->ActiveSelf());
    }

    // Over another popup with a request waiting: the overtaken close lets nothing through.
    controller->OpenPopupWithName("First");
    controller->OpenPopupWithName("Urgent");
    controller->OpenPopupWithName("Queued");
    Run(0.2f);
    controller->CloseCurrentPopup();
    Run(0.1f);
    controller->OpenPopupWithName("Urgent");
    Run(0.4f);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces; a stack of one needs none.
    EXPECT_EQ(controller->OpenedPopups(), (Stack{first, urgent}));
    EXPECT_EQ(controller->CurrentPopup(), urgent);
    EXPECT_FALSE(queued->gameObject()->ActiveSelf());
    controller->CloseCurrentPopup();
    Run(0.4f);
    // This close runs to its end undisturbed, so the waiting request goes through and Queued opens
    // over First.
    EXPECT_EQ(controller->OpenedPopups(), (Stack{first, queued}));
    EXPECT_FALSE(urgent->gameObject()->ActiveSelf());
}

// A press on the background concerns the popup on top. Sticky ignores it, while Loose closes and
// leaves Sticky below it untouched.
TEST_F(UIFrameworkTest, TheBackgroundClosesOnlyPopupsThatAllowIt) {
    auto* sticky = AddPopup("Sticky", false, true);
    auto* loose = AddPopup("Loose", true, false);
    Start();
    controller->OpenPopupWithName("Sticky");
    Run(0.2f);
    controller->popupBackgroundBlocker->Press();
    Run(0.2f);
    EXPECT_EQ(controller->CurrentPopup(), sticky);
    // Loose has to skip the queue, or it would wait for Sticky, which the background cannot close.
    controller->OpenPopupWithName("Loose");
    Run(0.2f);
    controller->popupBackgroundBlocker->Press();
    Run(0.2f);
    EXPECT_FALSE(loose->gameObject()->ActiveSelf());
    EXPECT_EQ(controller->CurrentPopup(), sticky);
}

// There is no Run in this test: with an unknown type the opening, the close and the handover to B
// all have to finish inside the calls themselves.
TEST_F(UIFrameworkTest, AnAnimationTypeNobodyKnowsStillOpensClosesAndCallsBack) {
    auto* a = AddPanel("A", static_cast<Anim>(42), static_cast<Anim>(42));
    auto* b = AddPanel("B");
    Start();
    controller->OpenPanelWithName("A");
    EXPECT_TRUE(a->gameObject()->ActiveSelf());
    controller->OpenPanelWithName("B");
    // A's close ends within this call, so the waiting B opens in it too.
    controller->CloseCurrentPanel();
    EXPECT_FALSE(a->gameObject()->ActiveSelf());
    EXPECT_EQ(controller->CurrentPanel(), b);
    // The unknown type hides A before the closing hook runs, hence "(hidden)"; a shrinking close
    // writes "(still shown)" there.
    EXPECT_EQ(log, (std::vector<std::string>{"A reset", "A open started", "A opened", "A close started",
                                             "A closed (hidden)", "B reset", "B open started", "B opened"}));
}

TEST_F(UIFrameworkTest, NoneOpensAtOnceAndShrinkHidesAfterClosed) {
    auto* a = AddPanel("A", Anim::None, Anim::ShrinkToCenter);
    Start();
    a->Open();
    EXPECT_TRUE(a->gameObject()->ActiveSelf());
    EXPECT_EQ(log.back(), "A opened");
    a->Close();
    Run(0.1f);
    // Half of the 0.2 s leaves half of the scale, so the shrink runs evenly.
    EXPECT_NEAR(a->transform().LocalScale().x, 0.5f, 1e-4f);
    Run(0.1f);
    EXPECT_EQ(a->transform().LocalScale(), glm::vec3(0.0f));
    EXPECT_EQ(log.back(), "A closed (still shown)");
    // The entry above was written while the panel was still active, so the hiding comes after the
    // closing hook, though within the same tick.
    EXPECT_FALSE(a->gameObject()->ActiveSelf());
}

TEST_F(UIFrameworkTest, FrameAnimationsRunWhileTheGameIsPaused) {
    auto* a = AddPanel("A", Anim::SlideTop, Anim::None);
    Start();
    a->Open();
    const float d = std::sqrt(540.0f * 540.0f + 960.0f * 960.0f);
    // Opening puts the panel at its starting place before any tick: one screen diagonal up, about
    // 1101.5 for 540 by 960.
    EXPECT_NEAR(a->RectTransform()->AnchoredPosition().y, d, 1e-2f);
    EXPECT_NEAR(a->RectTransform()->AnchoredPosition().x, 0.0f, 1e-2f);
    for (int i = 0; i < 2; ++i) engine::Tweens::Manager().Tick(0.0f, 0.1f); // game time stands still
    // Two ticks of 0.1 s real time finish the 0.2 s slide, and the panel must then rest exactly at
    // zero, without a remainder.
    EXPECT_EQ(a->RectTransform()->AnchoredPosition(), glm::vec2(0.0f));
    EXPECT_EQ(log.back(), "A opened");
}

TEST_F(UIFrameworkTest, FadeShowsThroughACanvasGroupAndLeavesTheFrameOpaque) {
    auto* a = AddPanel("A", Anim::FadeInOut, Anim::FadeInOut);
    Start();
    a->Open();
    auto* group = a->gameObject()->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    Run(0.1f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4f);
    Run(0.1f);
    a->Close();
    Run(0.1f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4f);
    Run(0.1f);
    EXPECT_FALSE(a->gameObject()->ActiveSelf());
    // The fade went down to zero, but the alpha is put back as the frame is hidden, so whatever
    // shows it next does not find it transparent.
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

// Straight directions move by the diagonal d, about 1101.5, and slanted ones by k = d / sqrt(2),
// about 778.8, on both axes, so every expected offset is d long. The value 8 has to give the same
// offset as Right.
TEST(UITweenAnimationsTest, SlideOffsetsRunTheScreenDiagonalInEightDirections) {
    engine::Screen::Set(540, 960);
    // Has to follow the new screen size, since a size read earlier would otherwise be used for the
    // offsets.
    UITweenAnimations::ResetScreenSize();
    const float d = std::sqrt(540.0f * 540.0f + 960.0f * 960.0f);
    const float k = d / std::sqrt(2.0f);
    using Dir = UITweenAnimations::SlideAnimationDirection;
    struct Case {
        Dir dir;
        glm::vec2 expected;
    };
    const Case cases[] = {
        {Dir::BottomLeft, {-k, -k}}, {Dir::Left, {-d, 0}},   {Dir::TopLeft, {-k, k}},     {Dir::Top, {0, d}},
        {Dir::TopRight, {k, k}},     {Dir::Right, {d, 0}},   {Dir::BottomRight, {k, -k}}, {Dir::Bottom, {0, -d}},
        {static_cast<Dir>(8), {d, 0}},
    };
    for (const auto& c : cases) {
        glm::vec2 o = UITweenAnimations::SlideOffset(c.dir);
        // The number of the direction goes into the message, since all cases fail on the same two
        // checks.
        EXPECT_NEAR(o.x, c.expected.x, 0.05f) << static_cast<int>(c.dir);
        EXPECT_NEAR(o.y, c.expected.y, 0.05f) << static_cast<int>(c.dir);
    }
    // Read once: a later change of the screen does not move the offsets.
    engine::Screen::Set(100, 100);
    EXPECT_NEAR(UITweenAnimations::SlideOffset(Dir::Right).x, d, 0.05f);
    UITweenAnimations::ResetScreenSize();
    // The screen size is shared by the whole test program, so the one the other tests use is put
    // back.
    engine::Screen::Set(540, 960);
}

TEST_F(UIFrameworkTest, PressFeedbackShrinksAndSpringsBackFromWhereItWas) {
    engine::ui::Button* b = engine::ui::Widgets::CreateButton(controller->gameObject(), "b", "Go");
    auto* feedback = b->gameObject()->AddComponent<TvkUiScaleDownOnClickAnimation>();
    engine::ui::PointerEventData data;
    feedback->OnPointerDown(data);
    Run(0.05f, 0.05f);
    EXPECT_NEAR(b->transform().LocalScale().x, 0.975f, 1e-4f);
    // The release starts from the scale reached so far, 0.975, not from a fixed pressed size. The
    // remaining 0.025 is regained in 0.1 s.
    feedback->OnPointerUp(data);
    Run(0.05f, 0.05f);
    // Out-back from 0.975: past the middle already, and over 1 near the end.
    float half = 0.975f + 0.025f * engine::Easing::Evaluate(engine::Ease::OutBack, 0.5f);
    EXPECT_NEAR(b->transform().LocalScale().x, half, 1e-4f);
    Run(0.05f, 0.05f);
    EXPECT_FLOAT_EQ(b->transform().LocalScale().x, 1.0f);
    // A press on pause still animates on game time only.
    feedback->OnPointerDown(data);
    engine::Tweens::Manager().Tick(0.0f, 0.1f);
    EXPECT_FLOAT_EQ(b->transform().LocalScale().x, 1.0f);
    // The press made on pause has not moved on, so its tween is still there for the removal of the
    // button to end.
    engine::Object::DestroyImmediate(b->gameObject());
    EXPECT_EQ(engine::Tweens::Manager().ActiveCount(), 0u);
}

TEST_F(UIFrameworkTest, CrossfadeDarkensCallsBackAndHidesAgain) {
    Start();
    CrossfadeBehaviour* fade = controller->CrossFadeObject();
    ASSERT_NE(fade, nullptr);
    std::vector<std::string> calls;
    controller->DoCrossfadeTransition([&] { calls.push_back("dark"); }, [&] { calls.push_back("clear"); });
    EXPECT_TRUE(fade->gameObject()->ActiveSelf());
    Run(0.5f, 0.1f);
    // Half a second gives half the darkness, so the picture is fully dark after one second.
    EXPECT_NEAR(fade->blackenImage->Color().a, 0.5f, 1e-3f);
    Run(0.6f, 0.1f);
    // At 1.1 s the dark point has passed and its callback has run; the other one waits for the
    // picture to clear.
    EXPECT_EQ(calls, (std::vector<std::string>{"dark"}));
    Run(1.0f, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"dark", "clear"}));
    // By 2.1 s the way back is over too, and the fade object is switched off again.
    EXPECT_FALSE(fade->gameObject()->ActiveSelf());
}

} // namespace
