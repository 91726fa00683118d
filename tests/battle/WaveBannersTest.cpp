/*
 * Plays the three wave banners frame by frame and checks their scale, position and visibility at
 * set moments. Banners are created on a canvas that the fixture builds anew for every test, then
 * initialised; Play starts a timeline that Frames advances in steps of 0.02 s. One test takes all
 * three from start to end, the other restarts one that is still showing.
 */
#include "battle/ui/BattleCompletedElement.h"
#include "battle/ui/BattleStartedElement.h"
#include "battle/ui/ChallengeStartedElement.h"
#include "engine/Application.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

#include "support/UiWorldFixture.h"

#include <gtest/gtest.h>

using namespace varnok;

namespace {

class WaveBannersTest : public testsupport::UiWorldFixture {
protected:
    void SetUp() override {
        UiWorldFixture::SetUp();
        canvas = engine::ui::Widgets::CreateCanvas("Panel")->gameObject();
    }
    static float ScaleX(engine::Component* c) { return c->gameObject()->transform().LocalScale().x; }
    engine::Object* canvas = nullptr;
};

TEST_F(WaveBannersTest, EachBannerUnrollsShowsItsTitleAndIconWaitsAndLeavesInItsOwnTime) {
    struct Case {
        const char* name;
        WaveBannerElement* banner;
        // The Play signatures differ, two take a number and one takes nothing, so each case wraps
        // its own call.
        std::function<void()> play;
        float duration;
        // Where the icon stands at 0.85 s (the title is half way then).
        bool iconHalfWayWithTitle;
    };
    auto* started = WaveBannerElement::Create<BattleStartedElement>(canvas, "Started", "Battle Started", "\xE2\x9A\x94");
    auto* completed = WaveBannerElement::Create<BattleCompletedElement>(canvas, "Completed", "Wave Cleared", "\xE2\x9C\x94");
    auto* challenge = WaveBannerElement::Create<ChallengeStartedElement>(canvas, "Challenge", "Challenge Started", "");
    const Case cases[] = {
        {"battle started", started, [&] { started->Play(3); }, 2.85f, false},
        {"battle completed", completed, [&] { completed->Play(3); }, 2.35f, true},
        {"challenge started", challenge, [&] { challenge->Play(); }, 2.35f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.banner->Initialize();
        EXPECT_FALSE(c.banner->gameObject()->ActiveSelf());
        // Read after Initialize and before any play, as the baseline the banner must return to.
        const float rest = c.banner->_banner->AnchoredPosition().y;
        EXPECT_FLOAT_EQ(c.banner->_initialYAnchorPos, rest);
        c.play();
        EXPECT_FLOAT_EQ(c.banner->PlayDuration(), c.duration);
        EXPECT_TRUE(c.banner->gameObject()->ActiveSelf());
        if (c.banner->_countText) {
            EXPECT_EQ(c.banner->_countText->Value(), "3");
        }
        EXPECT_FLOAT_EQ(ScaleX(c.banner->_banner.Get()), 0.0f);
        Frames(15); // 0.3 s
        EXPECT_NEAR(ScaleX(c.banner->_banner.Get()), 0.5f, 1e-3f);
        EXPECT_FLOAT_EQ(ScaleX(c.banner->_titleText.Get()), 0.0f);
        Frames(27); // 0.84 s
        // The value fits a linear half-second growth that starts at 0.6 s: (0.84 - 0.6) / 0.5 =
        // 0.48.
        EXPECT_NEAR(ScaleX(c.banner->_titleText.Get()), 0.48f, 1e-3f);
        if (c.banner->_armorIcon) {
            EXPECT_NEAR(ScaleX(c.banner->_armorIcon.Get()), c.iconHalfWayWithTitle ? 0.48f : 0.0f, 1e-3f);
        }
        // Just before its end it is still up and moving; at its end it is back and hidden.
        const int total = static_cast<int>(std::lround(c.duration / 0.02f));
        // 42 frames have run. For 2.85 s the total rounds to 143, so 99 more reach frame 141 (2.82
        // s) and the next 3 reach frame 144 (2.88 s), one check on either side of the end.
        Frames(total - 42 - 2);
        EXPECT_TRUE(c.banner->gameObject()->ActiveSelf());
        EXPECT_GT(c.banner->_banner->AnchoredPosition().y, rest);
        Frames(3);
        EXPECT_FALSE(c.banner->gameObject()->ActiveSelf());
        EXPECT_FLOAT_EQ(c.banner->_banner->AnchoredPosition().y, rest);
    }
}

TEST_F(WaveBannersTest, PlayingAgainMidWayRestartsFromNothing) {
    auto* started = WaveBannerElement::Create<BattleStartedElement>(canvas, "Started", "Battle Started", "\xE2\x9A\x94");
    started->Initialize();
    started->Play(1);
    Frames(100); // 2 s: on hold, fully shown
    EXPECT_FLOAT_EQ(ScaleX(started->_titleText.Get()), 1.0f);
    started->Play(2);
    EXPECT_EQ(started->_countText->Value(), "2");
    // No frame has passed since Play, so the reset has to happen inside the call itself.
    EXPECT_FLOAT_EQ(ScaleX(started->_banner.Get()), 0.0f);
    EXPECT_FLOAT_EQ(ScaleX(started->_titleText.Get()), 0.0f);
    // Were the first play still running, its end would come 0.85 s into this one and hide the
    // banner early.
    Frames(140); // 2.8 s of the new play
    EXPECT_TRUE(started->gameObject()->ActiveSelf());
    Frames(5);
    EXPECT_FALSE(started->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(started->_banner->AnchoredPosition().y, started->_initialYAnchorPos);
}

} // namespace
