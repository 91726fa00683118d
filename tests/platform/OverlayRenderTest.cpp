// The ads and the store's confirmation as a player sees them, drawn in a real window. The
// pictures are kept in the build folder.
#include "engine/Application.h"
#include "engine/GlRenderer.h"
#include "engine/Image.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Window.h"
#include "engine/World.h"
#include "engine/ui/UISystem.h"
#include "platform/DrawnAdOverlayPresenter.h"
#include "platform/DrawnPurchaseConfirmationPresenter.h"
#include "platform/MainThread.h"
#include "platform/StandInAdMediation.h"
#include "platform/StandInStore.h"

#include "support/DrawingWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace platformtest {

struct Pixel {
    int r, g, b;
};

// Sets up the window, the UI renderer and the two drawn presenters for each test, and lets the
// tests look at single pixels of the result. The services find the presenters through SetCurrent,
// while the fixture keeps its own pointers to press buttons and read texts.
class OverlayRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        drawing = testsupport::DrawingWindow::Open("overlays", whyNot);
        // Without a window to draw in, the tests are skipped and window stays null, which tells
        // TearDown that there is nothing to undo.
        if (!drawing) GTEST_SKIP() << whyNot;
        window = &drawing->Window();
        engine::World::Reset();
        engine::Time::Reset();
        // A fixed 0.02 s per frame lets the tests count time in frames: 50 frames are one second.
        engine::Time::SetFixedFrameTime(0.02f);
        platform::MainThread::Reset();
        engine::ui::UISystem::Get().Install();
        ASSERT_TRUE(engine::ui::UISystem::Get().AttachRenderer(*window));
        ads = std::make_shared<platform::DrawnAdOverlayPresenter>();
        platform::AdOverlayPresenter::SetCurrent(ads);
        sheet = std::make_shared<platform::DrawnPurchaseConfirmationPresenter>();
        platform::PurchaseConfirmationPresenter::SetCurrent(sheet);
    }
    void TearDown() override {
        if (!window) return;
        // The presenters are unregistered and the renderer is detached while the window still
        // exists; drawing is destroyed with the fixture, after TearDown.
        platform::AdOverlayPresenter::SetCurrent(nullptr);
        platform::PurchaseConfirmationPresenter::SetCurrent(nullptr);
        engine::ui::UISystem::Get().DetachRenderer();
        engine::World::Reset();
        platform::MainThread::Reset();
        engine::Time::SetFixedFrameTime(0.0f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Application::Get().RunFrame(0.02f);
            window->Swap();
        }
    }
    // At and Shot rely on a picture of exactly 540 by 960, so the size is checked at each grab.
    void Grab() {
        int w = 0, h = 0;
        ASSERT_TRUE(drawing->Renderer().ReadPixels(pixels, w, h));
        ASSERT_EQ(w, 540);
        ASSERT_EQ(h, 960);
    }
    // The last frame, kept under the build folder.
    void Shot(const std::string& name) {
        Grab();
        ASSERT_TRUE(engine::Image::WritePng(std::string(VARNOK_BINARY_DIR) + "/" + name, pixels, 540, 960));
    }
    // Reads the last grabbed picture, so Grab or Shot must come first. Pixels are four bytes each,
    // in rows from the top: At(270, 950) starts at byte (950 * 540 + 270) * 4 = 2053080. The
    // fourth byte is left out.
    Pixel At(int x, int yFromTop) const {
        const size_t i = (static_cast<size_t>(yFromTop) * 540 + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // The 0.1 s delays are five frames, so the tests wait six or more before they rely on the
    // result.
    static platform::StandInAdMediation::Script Quick() {
        platform::StandInAdMediation::Script s;
        s.initializeDelaySeconds = 0.1f;
        s.loadDelaySeconds = 0.1f;
        s.networks = {"Northwind Ads"};
        s.interstitialCountdownSeconds = 3.0f;
        s.rewardedDurationSeconds = 6.0f;
        return s;
    }

    std::unique_ptr<testsupport::DrawingWindow> drawing;
    engine::Window* window = nullptr;
    std::vector<uint8_t> pixels;
    std::shared_ptr<platform::DrawnAdOverlayPresenter> ads;
    std::shared_ptr<platform::DrawnPurchaseConfirmationPresenter> sheet;
};

TEST_F(OverlayRenderTest, AnInterstitialCoversTheScreenAndOffersItsCloseButtonAfterTheCountdown) {
    platform::StandInAdMediation service(Quick());
    int dismissed = 0;
    platform::InterstitialCallbacks cb;
    cb.dismiss = [&] { ++dismissed; };
    service.SetInterstitialCallbacks(cb);
    service.Initialize({}, nullptr);
    Frames(6);
    service.LoadBanner(platform::BannerPosition::Bottom);
    service.ShowBanner();
    service.LoadInterstitial();
    Frames(20);
    ASSERT_TRUE(ads->BannerShown());
    Shot("ad_banner.png");
    // The banner strip: light along the bottom edge, the dark game clear colour above it.
    EXPECT_GT(At(270, 950).r, 200);
    EXPECT_LT(At(270, 860).r, 120);

    service.ShowInterstitial();
    // 50 frames are 1 s of the 3 s countdown, which leaves the 2 in the text.
    Frames(50);
    ASSERT_TRUE(ads->FullScreenShown());
    EXPECT_EQ(ads->CountdownText(), "Close in 2");
    EXPECT_FALSE(ads->CloseButtonShown());
    Shot("ad_interstitial.png");
    // The creative's blue sky in the middle of a near-black screen; the banner is covered.
    Pixel sky = At(100, 260);
    EXPECT_GT(sky.b, 180);
    EXPECT_LT(sky.r, 120);
    EXPECT_LT(At(20, 700).r, 40);
    EXPECT_LT(At(270, 950).r, 30);

    ads->PressClose(); // not there yet: nothing happens
    // With the 50 frames before, 155 frames or 3.1 s have passed, just beyond the countdown. The
    // early press must not have been remembered, so dismissed is still 0.
    Frames(105);
    EXPECT_TRUE(ads->CloseButtonShown());
    EXPECT_EQ(dismissed, 0);
    ads->PressClose();
    Frames(1);
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(ads->FullScreenShown());
}

TEST_F(OverlayRenderTest, ARewardedVideoShowsHowFarItHasRunAndCanBeClosedAtAnyTime) {
    platform::StandInAdMediation service(Quick());
    std::vector<std::string> events;
    platform::RewardedCallbacks cb;
    cb.complete = [&] { events.push_back("complete"); };
    cb.dismiss = [&] { events.push_back("dismiss"); };
    service.SetRewardedCallbacks(cb);
    service.Initialize({}, nullptr);
    Frames(6);
    service.LoadRewardedVideo();
    Frames(6);
    service.ShowRewardedVideo();
    Frames(150); // 3 s of 6
    EXPECT_TRUE(ads->CloseButtonShown());
    EXPECT_EQ(ads->CountdownText(), "Reward in 3 s");
    Shot("ad_rewarded.png");
    // The progress bar is about half yellow: filled on its left, the dark track on its right.
    const int barY = 480 + 290;
    Pixel left = At(100, barY);
    Pixel right = At(440, barY);
    EXPECT_GT(left.r, 200);
    EXPECT_GT(left.g, 150);
    EXPECT_LT(right.r, 80);

    ads->PressClose(); // early: no reward
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"dismiss"});
}

namespace {
// Writes down each callback in order, so that one comparison at the end of the test covers the
// results and their sequence.
struct Buyer : platform::StoreListener {
    std::vector<std::string> heard;
    void OnInitialized() override { heard.push_back("started"); }
    void OnInitializeFailed(platform::InitializationFailureReason, const std::string&) override { heard.push_back("failed"); }
    platform::PurchaseProcessingResult ProcessPurchase(const platform::StoreProduct& p) override {
        heard.push_back("bought " + p.definition.id);
        return platform::PurchaseProcessingResult::Complete;
    }
    void OnPurchaseFailed(const platform::StoreProduct& p, platform::PurchaseFailureReason r) override {
        heard.push_back("not bought " + p.definition.id + " " + platform::ToString(r));
    }
};
} // namespace

TEST_F(OverlayRenderTest, TheStoreAsksToConfirmEachPurchaseWithItsPrice) {
    auto script = platform::StandInStore::Script::LoadOrDefault();
    script.initializeDelaySeconds = 0.1f;
    platform::StandInStore store(script, nullptr);
    Buyer buyer;
    store.Initialize(&buyer, {{"gem_pack_3", "gem_pack_3", platform::ProductType::Consumable},
                              {"forest_pack", "forest_pack", platform::ProductType::NonConsumable}});
    Frames(10);
    Grab();
    // Copied out now, because the next Grab overwrites pixels and the dimmed picture is compared
    // with this one later.
    const Pixel undimmed = At(270, 200);
    store.InitiatePurchase("gem_pack_3");
    // After 2 frames (0.04 s) the sheet must not have reached row 560 yet; after 20 frames (0.4 s)
    // it must cover it.
    Frames(2);
    Grab();
    EXPECT_LT(At(270, 560).r, 150) << "the sheet is still sliding up";
    Frames(18);
    ASSERT_TRUE(sheet->Shown());
    Shot("store_confirmation.png");
    // A light sheet over the dimmed game, and the green Buy button on it.
    EXPECT_GT(At(270, 560).r, 230);
    // The dimmed blue must be below 60 percent of the former value: from 100 it would have to fall
    // under 60.
    EXPECT_LT(At(270, 200).b, undimmed.b * 6 / 10);
    // This is row 806, measured from the bottom edge of the 960 pixel high screen.
    Pixel buy = At(100, 960 + 28 - 140 - 42);
    EXPECT_GT(buy.g, 120);
    EXPECT_LT(buy.r, 80);

    sheet->PressBuy();
    Frames(1);
    EXPECT_FALSE(sheet->Shown());
    // The second purchase starts after the first sheet has closed. Cancelling must reach the
    // listener as a failed purchase with its reason, not as silence.
    store.InitiatePurchase("forest_pack");
    Frames(2);
    sheet->PressCancel();
    Frames(2);
    EXPECT_EQ(buyer.heard, (std::vector<std::string>{"started", "bought gem_pack_3", "not bought forest_pack UserCancelled"}));
}

} // namespace platformtest
