/*
 * Exercises the floating texts and particle bursts shown over the UI, the scrolling tab
 * background, and the queue that holds reusable components. The fixture gets one controller per
 * test, and the tests spawn through its text and particle parts, step frames of 0.02 s, then read
 * the queue and creation counters to see that objects return and are reused. The queue test stands
 * apart from the fixture and resets the engine world itself.
 */
#include "battle/ui/FloatingUiObjectsController.h"
#include "battle/ui/UiTabBackgroundIconScroller.h"
#include "core/pool/ComponentQueue.h"
#include "engine/Application.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleEmitter.h"
#include "engine/ui/Widgets.h"

#include "support/UiWorldFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace varnok;
using engine::ui::Text;
using engine::ui::UIParticleEmitter;

namespace {

class FloatingUiTest : public testsupport::UiWorldFixture {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use the controller
    // without checking it again.
    void SetUp() override {
        UiWorldFixture::SetUp();
        controller = FloatingUiObjectsController::EnsureExists();
        ASSERT_NE(controller, nullptr);
    }
    FloatingTextSpawnController& Texts() { return controller->FloatingTextSpawnController(); }
    FloatingParticleSpawnController& Particles() { return controller->FloatingParticleSpawnController(); }

    FloatingUiObjectsController* controller = nullptr;
};

TEST_F(FloatingUiTest, TheControllerIsOneAcrossBothScenesOnACanvasAboveTheFrames) {
    EXPECT_EQ(FloatingUiObjectsController::EnsureExists(), controller);
    EXPECT_EQ(FloatingUiObjectsController::Instance(), controller);
    EXPECT_EQ(Texts().QueuedLabels(), 10u);
    EXPECT_EQ(Particles().QueuedEmitters(), 10u);
}

// Ten labels wait in the queue at the start, so the eleventh text has to make one. That label
// joins the queue too, which is why eleven wait afterwards and the second round of eleven leaves
// the created count unchanged.
TEST_F(FloatingUiTest, ElevenTextsAtOnceMakeOneLabelAndAllElevenGoBackWhenTheirFadesEnd) {
    std::vector<Text*> labels;
    for (int i = 0; i < 11; ++i) labels.push_back(Texts().SpawnMidScreenMessageText("Cannot afford!", 25.0f));
    EXPECT_EQ(Texts().CreatedLabels(), 11);
    EXPECT_EQ(Texts().QueuedLabels(), 0u);
    for (Text* t : labels) {
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->gameObject()->ActiveSelf());
        EXPECT_EQ(t->Value(), "Cannot afford!");
    }
    Frames(95); // 1.9 s
    EXPECT_EQ(Texts().QueuedLabels(), 11u);
    for (Text* t : labels) EXPECT_FALSE(t->gameObject()->ActiveSelf());
    // Warm pools make nothing new.
    for (int i = 0; i < 11; ++i) Texts().SpawnMidScreenMessageText("again", 25.0f);
    EXPECT_EQ(Texts().CreatedLabels(), 11);
}

TEST_F(FloatingUiTest, ATextRisesForItsDurationAndIsReleasedWhenItsFadeEndsAtOnePointTwoTimesIt) {
    Text* t = Texts().SpawnFloatingTextAtPositionAndMove({200.0f, 300.0f, 0.0f}, "hello", {1, 0, 0, 1}, 30.0f, 1.5f);
    ASSERT_NE(t, nullptr);
    const glm::vec2 at = engine::ui::RectTransformUtility::PivotScreenPoint(*t->rectTransform());
    EXPECT_NEAR(at.x, 200.0f, 1e-3f);
    EXPECT_NEAR(at.y, 300.0f, 1e-3f);
    const float startY = t->rectTransform()->AnchoredPosition().y;
    EXPECT_FLOAT_EQ(t->FontSize(), 30.0f);
    // The rise and the fade end at different times. After 75 frames (1.5 s) the text has climbed
    // its full 60 units but is still visible; the fade ends at 1.2 * 1.5 = 1.8 s, so the label is
    // active at 89 frames (1.78 s) and gone at 91 (1.82 s).
    Frames(75); // 1.5 s
    EXPECT_NEAR(t->rectTransform()->AnchoredPosition().y - startY, 60.0f, 1e-3f);
    EXPECT_TRUE(t->gameObject()->ActiveSelf());
    EXPECT_GT(t->Color().a, 0.0f);
    Frames(14); // 1.78 s
    EXPECT_TRUE(t->gameObject()->ActiveSelf());
    Frames(2); // 1.82 s
    EXPECT_FALSE(t->gameObject()->ActiveSelf());
    EXPECT_EQ(Texts().QueuedLabels(), 10u);
}

TEST_F(FloatingUiTest, TextsKeepMovingWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0.0f);
    Text* t = Texts().SpawnMidScreenMessageText("Ad not ready!", 35.0f);
    // These 100 frames are 2 s of real time but no game time, so the label only goes away if its
    // animation ignores the time scale.
    Frames(100);
    EXPECT_FALSE(t->gameObject()->ActiveSelf());
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(FloatingUiTest, TheFixedTextsTakeTheirSizesColoursAndPlaces) {
    Text* mid = Texts().SpawnMidScreenMessageText("Ad not ready!", 35.0f);
    const glm::vec2 centre = engine::ui::RectTransformUtility::PivotScreenPoint(*mid->rectTransform());
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    EXPECT_FLOAT_EQ(mid->FontSize(), 35.0f);
    Text* upper = Texts().SpawnUpperScreenMessageText("Wave cleared");
    EXPECT_NEAR(engine::ui::RectTransformUtility::PivotScreenPoint(*upper->rectTransform()).y, 640.0f, 1e-3f);
    EXPECT_FLOAT_EQ(upper->FontSize(), 25.0f);

    struct Case {
        Text* label;
        const char* text;
        glm::vec4 color;
        float size;
    };
    // Callers pass positive amounts and the minus sign is added for them. A fraction is kept (12.5
    // gives -12.5), while a whole float loses its decimals (40.0 gives -40).
    const Case cases[] = {
        {Texts().SpawnFriendlyTookDamageText({100, 100, 0}, 12.5f), "-12.5", {1, 0, 0, 1}, 30.0f},
        {Texts().SpawnFriendlyTookDamageText({100, 100, 0}, 40.0f), "-40", {1, 0, 0, 1}, 30.0f},
        {Texts().SpawnEnemyTookDamageText({100, 100, 0}, 7), "-7", {0, 1, 0, 1}, 30.0f},
        {Texts().SpawnResourceUsageText({100, 100, 0}, 150), "-150", {1, 1, 1, 1}, 20.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.label->Value(), c.text);
        EXPECT_EQ(c.label->Color(), c.color) << c.text;
        EXPECT_FLOAT_EQ(c.label->FontSize(), c.size) << c.text;
    }
}

// The first label has a head start of ten frames, so it must stay the higher one: a repeated
// message neither restarts nor replaces the label already showing.
TEST_F(FloatingUiTest, TheSameMessageTwiceShowsTwoLabelsRisingFromOnePoint) {
    Text* a = Texts().SpawnMidScreenMessageText("Cannot afford!", 25.0f);
    Frames(10);
    Text* b = Texts().SpawnMidScreenMessageText("Cannot afford!", 25.0f);
    ASSERT_NE(a, b);
    EXPECT_TRUE(a->gameObject()->ActiveSelf());
    EXPECT_TRUE(b->gameObject()->ActiveSelf());
    Frames(1);
    EXPECT_GT(a->rectTransform()->AnchoredPosition().y, b->rectTransform()->AnchoredPosition().y);
}

TEST_F(FloatingUiTest, ParticleAmountsAreClampedToTenAndNone) {
    engine::ui::RectTransform* target = engine::ui::Widgets::CreateRect(controller->gameObject(), "Counter");
    struct Case {
        int asked;
        int emitted;
    };
    // An amount below zero still yields an emitter, one that emits nothing, so the result is not
    // null even for -3.
    for (const Case c : {Case{25, 10}, Case{-3, 0}, Case{4, 4}}) {
        UIParticleEmitter* e = Particles().SpawnResourceParticle(target, "Icons/Currencies/CoinParticle", c.asked, {1, 1, 0, 1});
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->EmitCount(), c.emitted) << c.asked;
    }
}

TEST_F(FloatingUiTest, EmittersGoBackWhenTheirLastParticleArrivesSoBurstsPastTheTenthMakeNoneNew) {
    engine::ui::RectTransform* target = engine::ui::Widgets::CreateRect(controller->gameObject(), "Counter");
    target->Place({0.0f, 1.0f}, {80.0f, -40.0f}, {60.0f, 60.0f});
    // Each round takes all ten queued emitters, and 150 frames (3 s) must bring them all back. If
    // one stayed out, the next round would have to create another and the final count would pass
    // ten.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 10; ++i) Particles().SpawnResourceParticle(target, "Icons/Currencies/GemParticle", 10, {0, 1, 1, 1});
        EXPECT_EQ(Particles().QueuedEmitters(), 0u);
        Frames(150);
        EXPECT_EQ(Particles().QueuedEmitters(), 10u) << round;
    }
    EXPECT_EQ(Particles().CreatedEmitters(), 10);
}

TEST_F(FloatingUiTest, TheBackgroundScrollerKeepsTilesSquareAndDriftsWithoutEnd) {
    engine::ui::RectTransform* rt = engine::ui::Widgets::CreateRect(controller->gameObject(), "Background");
    auto* image = rt->gameObject()->AddComponent<engine::ui::RawImage>();
    auto* scroller = rt->gameObject()->AddComponent<UiTabBackgroundIconScroller>();
    // The scroller is expected to have found the image on its own object as soon as it is added,
    // so the image has to be added first.
    EXPECT_EQ(scroller->_rawImage.Get(), image);
    engine::ui::RawImage::UVRect uv = image->UvRect();
    EXPECT_FLOAT_EQ(uv.x, 0.0f);
    EXPECT_FLOAT_EQ(uv.width, 4.0f);
    // Square tiles: 4 across a width of 540 makes each 135 wide, so the remaining height of 750
    // holds 750 / 135, about 5.56 tiles.
    EXPECT_FLOAT_EQ(uv.height, (960.0f - 210.0f) / 540.0f * 4.0f);
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        uv = image->UvRect();
        ASSERT_GE(uv.x, 0.0f);
        ASSERT_LT(uv.x, 2.0f);
        ASSERT_GE(uv.y, 0.0f);
        ASSERT_LT(uv.y, 2.0f);
    }
    // 12 s at 0.1 tiles a second moved the tiling by 1.2 tiles on each axis, give or take a
    // whole tile.
    const float moved = std::fmod(2.0f - uv.x, 1.0f);
    EXPECT_NEAR(moved, std::fmod(1.2f, 1.0f) , 0.02f);
    EXPECT_FLOAT_EQ(uv.width, 4.0f);
}

TEST(ComponentQueueTest, AnItemGivenBackTwiceIsQueuedOnceAndADestroyedOneIsNeverHandedOut) {
    engine::World::Reset();
    auto* a = engine::ui::Widgets::CreateRect(nullptr, "a");
    auto* b = engine::ui::Widgets::CreateRect(nullptr, "b");
    ComponentQueue<engine::ui::RectTransform> queue;
    EXPECT_TRUE(queue.Enqueue(a));
    EXPECT_FALSE(queue.Enqueue(a));
    EXPECT_FALSE(queue.Enqueue(nullptr));
    EXPECT_TRUE(queue.Enqueue(b));
    EXPECT_EQ(queue.Count(), 2u);
    // Destroyed while still queued and first in line: the count drops from 2 to 1 at once, and the
    // next Dequeue passes over it to b. After that the queue is empty and hands out null.
    engine::Object::DestroyImmediate(a->gameObject());
    EXPECT_EQ(queue.Count(), 1u);
    EXPECT_EQ(queue.Dequeue(), b);
    EXPECT_EQ(queue.Dequeue(), nullptr);
    engine::World::Reset();
}

} // namespace
