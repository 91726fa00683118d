/*
 * Checks the pooled enemy health bars and the default combat links that hand them out. One bar
 * built on a canvas serves as the hidden template; Get takes a queued bar or makes a new one, and
 * Release hides a bar and queues it for reuse. The template and the queue are reached through
 * static calls, so a template has to be built before a bar can be taken. The later tests follow a
 * bar's slide over time, then the same pool and the base's damage text as reached through the
 * links.
 */
#include "battle/combat/CombatLinks.h"
#include "battle/ui/EnemyHealthBar.h"
#include "battle/ui/FloatingUiObjectsController.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/Application.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"

#include "support/UiWorldFixture.h"

#include <gtest/gtest.h>

using namespace varnok;

namespace {

class EnemyHealthBarTest : public testsupport::UiWorldFixture {
protected:
    void SetUp() override {
        UiWorldFixture::SetUp();
        layer = engine::ui::Widgets::CreateCanvas("Bars")->gameObject();
    }
    engine::Object* layer = nullptr;
};

// Covers the whole cycle of a bar: taken, released, taken again. Of the four Release calls only
// the first has an effect, since a repeated, null or template argument must leave the queue at one
// entry.
TEST_F(EnemyHealthBarTest, TheFirstBarIsTheHiddenTemplateAndBarsAreQueuedOnce) {
    EnemyHealthBar* templateBar = EnemyHealthBar::Build(layer);
    EXPECT_EQ(EnemyHealthBar::Template(), templateBar);
    EXPECT_FALSE(templateBar->gameObject()->ActiveSelf());

    EnemyHealthBar* a = EnemyHealthBar::Get();
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, templateBar);
    EXPECT_TRUE(a->gameObject()->ActiveSelf());
    EXPECT_EQ(a->gameObject()->Parent(), layer);
    EXPECT_FLOAT_EQ(a->BarValue(), 1.0f);
    // Lowers the bar first, so that the full values read after it is taken again show that Get
    // resets it.
    a->UpdateHealth(0.3f);
    EnemyHealthBar::Release(a);
    EnemyHealthBar::Release(a);
    EnemyHealthBar::Release(nullptr);
    EnemyHealthBar::Release(templateBar);
    EXPECT_EQ(EnemyHealthBar::Queued(), 1u);
    EXPECT_FALSE(a->gameObject()->ActiveSelf());
    // Taken again: the same bar, full, shown.
    EXPECT_EQ(EnemyHealthBar::Get(), a);
    EXPECT_FLOAT_EQ(a->BarValue(), 1.0f);
    EXPECT_FLOAT_EQ(a->TracerValue(), 1.0f);
    // With the queue empty a new copy is made.
    EnemyHealthBar* b = EnemyHealthBar::Get();
    EXPECT_NE(b, a);
    EXPECT_NE(b, templateBar);
}

// Destroying the canvas takes both the template and the queued bar with it. Get then returns null
// instead of a dead bar, until Build supplies a template on the new canvas.
TEST_F(EnemyHealthBarTest, ANewTemplateEmptiesTheQueueAndDestroyedBarsAreNeverHandedOut) {
    EnemyHealthBar::Build(layer);
    EnemyHealthBar* old = EnemyHealthBar::Get();
    EnemyHealthBar::Release(old);
    // The battle's UI goes; the next battle makes its own template.
    engine::Object::DestroyImmediate(layer);
    EXPECT_EQ(EnemyHealthBar::Template(), nullptr);
    EXPECT_EQ(EnemyHealthBar::Get(), nullptr);
    engine::Object* next = engine::ui::Widgets::CreateCanvas("Bars2")->gameObject();
    EnemyHealthBar* t2 = EnemyHealthBar::Build(next);
    EXPECT_EQ(EnemyHealthBar::Template(), t2);
    // The old bar was queued before its canvas went, so a count of zero shows that its entry did
    // not survive into the new battle.
    EXPECT_EQ(EnemyHealthBar::Queued(), 0u);
    EnemyHealthBar* fresh = EnemyHealthBar::Get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->gameObject()->Parent(), next);
}

// Frames last 0.02 s, so five of them are half of the 0.2 s slide and the bar stands midway
// between 1.0 and 0.5, at 0.75. Five more complete it, while the tracer is still above 0.5.
TEST_F(EnemyHealthBarTest, TheBarSlidesInAFifthOfASecondAndTheTracerTrailsBehindIt) {
    EnemyHealthBar::Build(layer);
    EnemyHealthBar* bar = EnemyHealthBar::Get();
    bar->UpdateHealth(0.5f);
    Frames(5); // 0.1 s
    EXPECT_NEAR(bar->BarValue(), 0.75f, 1e-4f);
    EXPECT_GT(bar->TracerValue(), bar->BarValue());
    Frames(5); // 0.2 s
    EXPECT_NEAR(bar->BarValue(), 0.5f, 1e-4f);
    EXPECT_GT(bar->TracerValue(), 0.5f);
    // Brings the total to 33 frames, by which time the tracer has caught up with the bar.
    Frames(23); // 0.66 s
    EXPECT_NEAR(bar->TracerValue(), 0.5f, 1e-4f);
}

TEST_F(EnemyHealthBarTest, ASecondHitFinishesTheFirstSlideBeforeItsOwnStarts) {
    EnemyHealthBar::Build(layer);
    EnemyHealthBar* bar = EnemyHealthBar::Get();
    bar->UpdateHealth(0.8f);
    // One frame is only a tenth of the slide, so the 0.8 read after the second hit comes from the
    // jump and not from the slide having run its course.
    Frames(1);
    bar->UpdateHealth(0.4f);
    // The first slide has jumped to its end: the bar starts its next slide at 0.8.
    EXPECT_FLOAT_EQ(bar->BarValue(), 0.8f);
    EXPECT_FLOAT_EQ(bar->TracerValue(), 0.8f);
    // Ten frames are the full 0.2 s of the second slide, from 0.8 down to 0.4.
    Frames(10);
    EXPECT_NEAR(bar->BarValue(), 0.4f, 1e-4f);
}

} // namespace

namespace {

// What the enemies and the base reach through the combat links by default.
class BattleScreenLinksTest : public testsupport::UiWorldFixture {};

// Uses the links without installing a substitute. They give no bar while there is no template, and
// releasing the same bar twice through them still queues it once.
TEST_F(BattleScreenLinksTest, EnemiesGetPooledBarsAndTheBaseItsRedDamageText) {
    EXPECT_EQ(CombatLinks::Current().GetEnemyHealthBar(), nullptr);
    engine::Object* layer = engine::ui::Widgets::CreateCanvas("Bars")->gameObject();
    EnemyHealthBar::Build(layer);
    IEnemyHealthBar* bar = CombatLinks::Current().GetEnemyHealthBar();
    ASSERT_NE(bar, nullptr);
    bar->UpdateHealth(0.5f);
    CombatLinks::Current().ReleaseEnemyHealthBar(bar);
    CombatLinks::Current().ReleaseEnemyHealthBar(bar);
    EXPECT_EQ(EnemyHealthBar::Queued(), 1u);

    engine::Object* cameraObject = engine::Object::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    // The origin, where the text is spawned, lies on the camera's axis, which gives the label the
    // fixed screen point checked below.
    cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
    FloatingUiObjectsController* floating = FloatingUiObjectsController::EnsureExists();
    // Taken before the spawn, because the label must come out of the queue: one fewer queued
    // afterwards means that a waiting label was used.
    const std::size_t before = floating->FloatingTextSpawnController().QueuedLabels();
    CombatLinks::Current().SpawnFriendlyTookDamageText({0.0f, 0.0f, 0.0f}, "-12");
    EXPECT_EQ(floating->FloatingTextSpawnController().QueuedLabels(), before - 1);
    bool found = false;
    for (auto* t : floating->gameObject()->GetComponentsInChildren<engine::ui::Text>()) {
        if (t->Value() == "-12") {
            found = true;
            EXPECT_EQ(t->Color(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
            const glm::vec2 at = engine::ui::RectTransformUtility::PivotScreenPoint(*t->rectTransform());
            EXPECT_NEAR(at.x, 270.0f, 1.0f);
            EXPECT_NEAR(at.y, 480.0f, 1.0f);
        }
    }
    // Without this check the loop would pass silently if no label carried the text.
    EXPECT_TRUE(found);
}

} // namespace
