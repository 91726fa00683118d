/*
 * Checks how a progress bar's slider moves when its target changes, stepping the application by
 * hand in frames of 0.02 s. Each test gives the bar a new target, runs a counted number of frames
 * and reads the slider, so the frame counts carry the timing. The world, the clock and the
 * application are global and are reset before each test.
 */
#include "core/ui/TvkUIController.h"
#include "engine/Application.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Widgets.h"
#include "progression/loading/ProgressIndicator.h"

#include <gtest/gtest.h>

using varnok::ProgressIndicator;

namespace {

class ProgressIndicatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        engine::Time::Reset();
        engine::Application::Get().ResetForTests();
        engine::Time::SetFixedFrameTime(0.02f);
        slider = engine::ui::Widgets::CreateSlider(engine::Object::Create("Bar"), "Slider", 0.0f, 1.0f, 0.0f);
        bar = slider->gameObject()->AddComponent<ProgressIndicator>();
        // The bar moves the slider it is handed here, so this must come before the first
        // UpdateProgress.
        bar->_fillBarSlider.Reset(slider);
    }
    void TearDown() override {
        engine::World::Reset();
        // The fixed frame time outlives the world reset, so it is put back to 0 here.
        engine::Time::SetFixedFrameTime(0.0f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Application::Get().RunFrame(0.02f);
    }

    engine::ui::Slider* slider = nullptr;
    ProgressIndicator* bar = nullptr;
};

TEST_F(ProgressIndicatorTest, EachChangeGlidesOverAQuarterSecondFromWhereTheBarStands) {
    bar->UpdateProgress(0.3f);
    Frames(3); // 0.06 s into the first fill
    const float reached = slider->Value();
    EXPECT_GT(reached, 0.0f);
    EXPECT_LT(reached, 0.3f);

    // 0.8 arrives within 0.1 s: the bar heads for 0.8 from where it is, never back to 0.
    bar->UpdateProgress(0.8f);
    EXPECT_FLOAT_EQ(bar->TargetFill(), 0.8f);
    float last = reached;
    // Twelve frames are 0.24 s, just short of the quarter second; the thirteenth, at 0.26 s, must
    // land on 0.8 exactly.
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        EXPECT_GE(slider->Value(), last);
        EXPECT_LT(slider->Value(), 0.8f);
        last = slider->Value();
    }
    Frames(1);
    EXPECT_FLOAT_EQ(slider->Value(), 0.8f);
    Frames(20);
    EXPECT_FLOAT_EQ(slider->Value(), 0.8f);
}

TEST_F(ProgressIndicatorTest, ResetGlidesBackToZeroAndDestroyingTheBarStopsItsFill) {
    bar->UpdateProgress(1.0f);
    Frames(20);
    ASSERT_FLOAT_EQ(slider->Value(), 1.0f);
    bar->ResetProgress();
    Frames(6);
    EXPECT_GT(slider->Value(), 0.0f);
    Frames(7);
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);

    bar->UpdateProgress(0.5f);
    Frames(2);
    // Two frames are 0.04 s, so the fill is still running when its slider goes.
    engine::Object::DestroyImmediate(slider->gameObject());
    Frames(1);
    EXPECT_EQ(engine::Tweens::Manager().ActiveCount(), 0u);
}

} // namespace
