/*
 * Runs the UI particle emitter in simulated time and checks the arithmetic of two UI helpers
 * without a window. The fixture builds a canvas with an emitter and a target, then counts arrival
 * and finish events while whole application frames advance the burst. The tests therefore follow
 * one order: set the count and attractor, call Play, run frames, read the counters. The last two
 * tests stand alone and check screen placement and tile rectangles.
 */
#include "engine/Application.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIParticleEmitter.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"

#include <gtest/gtest.h>
#include <imgui.h>

using namespace engine;
using namespace engine::ui;

namespace {

class UIParticleTest : public ::testing::Test {
protected:
    // The world is reset before anything is created in it, and the screen is 540 by 960 so that
    // positions don't depend on an earlier test.
    void SetUp() override {
        World::Reset();
        Time::Reset();
        Time::SetFixedFrameTime(0.02f);
        Application::Get().ResetForTests();
        Screen::Set(540, 960);
        canvas = Widgets::CreateCanvas("Canvas");
        RectTransform* rt = Widgets::CreateRect(canvas->gameObject(), "Emitter");
        rt->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
        emitter = rt->gameObject()->AddComponent<UIParticleEmitter>();
        target = Widgets::CreateRect(canvas->gameObject(), "Target");
        target->Place({0.0f, 1.0f}, {60.0f, -60.0f}, {60.0f, 60.0f});
        // Both handlers write to the fixture through this, so the world is reset in TearDown while
        // the counters still exist.
        emitter->ParticleArrived.Subscribe([this] { ++arrived; });
        emitter->Finished.Subscribe([this] { ++finished; });
    }
    void TearDown() override {
        World::Reset();
        // Keeps the 0.02 s step from carrying over into later tests.
        Time::SetFixedFrameTime(0.0f);
    }
    // Each frame is 0.02 s, so Frames(50) is one second of play.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Application::Get().RunFrame(0.02f);
    }

    Canvas* canvas = nullptr;
    UIParticleEmitter* emitter = nullptr;
    RectTransform* target = nullptr;
    int arrived = 0;
    int finished = 0;
};

TEST_F(UIParticleTest, EveryParticleOfABurstReachesTheAttractorAndTheBurstEndsOnce) {
    emitter->SetEmitCount(7);
    emitter->SetAttractor(target);
    emitter->Play();
    ASSERT_TRUE(emitter->IsPlaying());
    // No frame has run yet: Play itself creates the particles.
    EXPECT_EQ(emitter->AliveParticles(), 7);
    Frames(10);
    // Spreading outwards first: nothing has arrived yet.
    EXPECT_EQ(arrived, 0);
    Frames(200);
    EXPECT_EQ(arrived, 7);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(emitter->IsPlaying());
    EXPECT_EQ(emitter->AliveParticles(), 0);
}

TEST_F(UIParticleTest, ABurstThatFollowsATargetThatMoves) {
    emitter->SetEmitCount(3);
    emitter->SetAttractor(target);
    emitter->Play();
    Frames(20);
    // After 0.4 s in flight the target goes from the top left to far down the screen, so particles
    // must follow its current position to arrive.
    target->SetAnchoredPosition({400.0f, -800.0f});
    Frames(200);
    EXPECT_EQ(arrived, 3);
    EXPECT_EQ(finished, 1);
}

TEST_F(UIParticleTest, WithoutAnAttractorOrWithItDestroyedTheParticlesFadeAndTheBurstStillEnds) {
    emitter->SetEmitCount(5);
    emitter->SetLifetime(1.0f);
    emitter->Play();
    // 60 frames make 1.2 s, just past the 1 s lifetime.
    Frames(60);
    EXPECT_EQ(arrived, 0);
    EXPECT_EQ(finished, 1);

    emitter->SetAttractor(target);
    emitter->Play();
    Frames(5);
    // The target goes 0.1 s into the burst, before any arrival. The counters carry over from the
    // first burst, hence two finishes below.
    Object::Destroy(target->gameObject());
    Frames(100);
    EXPECT_EQ(arrived, 0);
    EXPECT_EQ(finished, 2);
}

TEST_F(UIParticleTest, EmitCountsAreClampedAndABurstOfNoneEndsAtOnce) {
    emitter->SetEmitCount(500);
    EXPECT_EQ(emitter->EmitCount(), UIParticleEmitter::MaximumParticles);
    emitter->SetEmitCount(-3);
    EXPECT_EQ(emitter->EmitCount(), 0);
    emitter->Play();
    // Finished is raised inside Play here, as no frame runs in this test.
    EXPECT_FALSE(emitter->IsPlaying());
    EXPECT_EQ(finished, 1);
}

TEST_F(UIParticleTest, PlayingAgainDropsTheBurstInFlight) {
    emitter->SetEmitCount(4);
    emitter->SetAttractor(target);
    emitter->Play();
    Frames(3);
    emitter->Play();
    Frames(200);
    // Eight arrivals would mean the first burst lived on; one finish shows that dropping it raises
    // no event.
    EXPECT_EQ(arrived, 4);
    EXPECT_EQ(finished, 1);
}

TEST_F(UIParticleTest, ABurstIsDrawnAsGlyphsWithTrails) {
    emitter->SetEmitCount(4);
    emitter->SetParticleIcon("\xE2\x97\x8F"); // ●
    emitter->SetAttractor(target);
    emitter->Play();
    Frames(5);
    ImDrawData* data = UISystem::Get().BuildFrame();
    ASSERT_NE(data, nullptr);
    EXPECT_GT(data->TotalVtxCount, 0);
}

TEST(RectTransformUtilityTest, ARectangleLandsOnTheScreenPointWhateverItsAnchorsAndParentScale) {
    World::Reset();
    Screen::Set(540, 960);
    Canvas* canvas = Widgets::CreateCanvas("Canvas");
    RectTransform* parent = Widgets::CreateRect(canvas->gameObject(), "Parent");
    parent->Place({1.0f, 0.0f}, {-100.0f, 50.0f}, {200.0f, 200.0f});
    parent->gameObject()->transform().SetLocalScale(glm::vec3(0.5f));
    RectTransform* rt = Widgets::CreateRect(parent->gameObject(), "Child");
    rt->Place({0.0f, 1.0f}, {3.0f, -7.0f}, {40.0f, 40.0f});
    // The pivot now differs from the anchor, and the parent is at half scale, so the setter must
    // account for both.
    rt->SetPivot({0.5f, 0.5f});
    RectTransformUtility::SetScreenPosition(*rt, {123.0f, 456.0f});
    const glm::vec2 at = RectTransformUtility::PivotScreenPoint(*rt);
    EXPECT_NEAR(at.x, 123.0f, 1e-3f);
    EXPECT_NEAR(at.y, 456.0f, 1e-3f);
    World::Reset();
}

TEST(RawImageTest, TheUvRectangleSaysWhichTilesShowAndHowBig) {
    const UIRect area{{0.0f, 0.0f}, {400.0f, 800.0f}};
    RawImage::UVRect uv{0.0f, 0.0f, 4.0f, 8.0f};
    // Four tiles across an area 400 wide: 100 pixels each, square when the height is 8 tiles.
    UIRect t = RawImage::TileRect(area, uv, 0, 0, false);
    EXPECT_FLOAT_EQ(t.Width(), 100.0f);
    EXPECT_FLOAT_EQ(t.Height(), 100.0f);
    EXPECT_FLOAT_EQ(t.min.x, 0.0f);
    // Moving the rectangle by a quarter tile moves every tile the other way by a quarter.
    uv.x = 0.25f;
    // Tile (1, 1) starts at (1 - 0.25) * 100 = 75 across and (1 - 0.5) * 100 = 50 along y.
    uv.y = 0.5f;
    t = RawImage::TileRect(area, uv, 1, 1, false);
    EXPECT_FLOAT_EQ(t.min.x, 75.0f);
    EXPECT_FLOAT_EQ(t.min.y, 50.0f);
    // Staggered rows shift every other row by half a tile.
    t = RawImage::TileRect(area, uv, 1, 1, true);
    EXPECT_FLOAT_EQ(t.min.x, 125.0f);
}

} // namespace
