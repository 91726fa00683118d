/*
 * Checks the local ad service by what its callbacks report, with a scripted presenter in place of
 * a drawn one. An ad goes through a fixed order: callbacks are set, Initialize is called, frames
 * pass the start delay, the ad is loaded, frames pass the load delay, and then it is shown. A
 * Script sets delays and outcomes; it is either shortened for the tests or loaded from data. The
 * presenter and the main thread's work are static state, which the fixture resets around its
 * tests.
 */
#include "platform/MainThread.h"
#include "engine/Resources.h"
#include "platform/StandInAdMediation.h"
#include "platform/StandInStore.h"
#include "platform/StandInTiming.h"
#include "support/GameTestFixture.h"

namespace platformtest {

using platform::StandInAdMediation;

class StandInAdMediationTest : public testsupport::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        platform::MainThread::Reset();
        presenter = std::make_shared<platform::ScriptedAdPresenter>();
        platform::AdOverlayPresenter::SetCurrent(presenter);
    }
    void TearDown() override {
        platform::AdOverlayPresenter::SetCurrent(nullptr);
        platform::MainThread::Reset();
        GameTestFixture::TearDown();
    }
    // At 0.02 s per frame the two delays take five frames and the ads themselves fifty.
    StandInAdMediation::Script Quick() {
        StandInAdMediation::Script s;
        s.initializeDelaySeconds = 0.1f;
        s.loadDelaySeconds = 0.1f;
        s.interstitialCountdownSeconds = 1.0f;
        s.rewardedDurationSeconds = 1.0f;
        return s;
    }
    std::shared_ptr<platform::ScriptedAdPresenter> presenter;
};

TEST_F(StandInAdMediationTest, StartsAfterItsDelayOnceWhateverTheOutcome) {
    for (bool succeeds : {true, false}) {
        auto s = Quick();
        s.initializeSucceeds = succeeds;
        StandInAdMediation service(s);
        std::vector<std::pair<bool, std::string>> answers;
        service.Initialize({}, [&](bool ok, const std::string& m) { answers.emplace_back(ok, m); });
        // The second call comes while the first is still waiting, and only one answer may arrive.
        // It must be absent after 4 frames (0.08 s) and present after 6 (0.12 s), for success and
        // failure alike.
        service.Initialize({}, [&](bool ok, const std::string& m) { answers.emplace_back(ok, m); });
        Frames(4);
        EXPECT_TRUE(answers.empty());
        Frames(2);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].first, succeeds);
        EXPECT_EQ(service.Started(), succeeds);
    }
}

TEST_F(StandInAdMediationTest, TheFillRateDecidesHowManyLoadsAreServed) {
    struct Case {
        double rate;
        int minFilled, maxFilled;
    };
    // At a rate of 0.5 about 100 of 200 loads are filled. The bounds of 70 and 130 leave room for
    // chance: for independent draws the standard deviation is about 7, so they lie some four
    // deviations away.
    for (const Case c : {Case{0.0, 0, 0}, Case{1.0, 200, 200}, Case{0.5, 70, 130}}) {
        auto s = Quick();
        s.fillRate = c.rate;
        // Without a load delay one frame is enough for the answer, so each request is settled
        // before the next.
        s.loadDelaySeconds = 0.0f;
        StandInAdMediation service(s);
        int filled = 0, failed = 0;
        platform::InterstitialCallbacks cb;
        cb.ready = [&](const std::string&, double) { ++filled; };
        cb.fail = [&](const std::string&) { ++failed; };
        service.SetInterstitialCallbacks(cb);
        service.Initialize({}, nullptr);
        Frames(10);
        for (int i = 0; i < 200; ++i) {
            service.LoadInterstitial();
            Frames(1);
        }
        EXPECT_EQ(filled + failed, 200) << c.rate;
        EXPECT_GE(filled, c.minFilled) << c.rate;
        EXPECT_LE(filled, c.maxFilled) << c.rate;
    }
}

TEST_F(StandInAdMediationTest, OneFullScreenAdAtATimeAndNothingShowsUnloaded) {
    StandInAdMediation service(Quick());
    std::vector<std::string> calls;
    platform::InterstitialCallbacks ic;
    ic.failToShow = [&](const std::string& e) { calls.push_back("inter failToShow: " + e); };
    ic.show = [&] { calls.push_back("inter show"); };
    ic.dismiss = [&] { calls.push_back("inter dismiss"); };
    service.SetInterstitialCallbacks(ic);
    platform::RewardedCallbacks rc;
    rc.failToShow = [&](const std::string& e) { calls.push_back("rewarded failToShow: " + e); };
    service.SetRewardedCallbacks(rc);
    service.Initialize({}, nullptr);
    Frames(6);
    service.ShowInterstitial();
    service.LoadInterstitial();
    service.LoadRewardedVideo();
    Frames(6);
    service.ShowInterstitial();
    service.ShowRewardedVideo();
    // Showing uses up the loaded interstitial. The rewarded video was turned away because that ad
    // is on screen, so it stays loaded for a later show.
    EXPECT_FALSE(service.IsInterstitialReady());
    EXPECT_TRUE(service.IsRewardedVideoReady()) << "a refused show keeps the video";
    // 60 frames are 1.2 s, past the 1 s countdown, and the ad is dismissed without the test
    // pressing anything.
    Frames(60);
    EXPECT_EQ(calls, (std::vector<std::string>{"inter failToShow: No ad is ready to show.", "inter show",
                                               "rewarded failToShow: Another ad is already on screen.", "inter dismiss"}));
}

TEST_F(StandInAdMediationTest, AFailedBannerIsTriedAgainByTheServiceItself) {
    auto s = Quick();
    s.fillRate = 0.0;
    s.bannerRefreshSeconds = 2.0f;
    StandInAdMediation service(s);
    int fails = 0, ready = 0;
    platform::BannerCallbacks bc;
    bc.fail = [&](const std::string&) { ++fails; };
    bc.ready = [&](const std::string&, double) { ++ready; };
    service.SetBannerCallbacks(bc);
    service.Initialize({}, nullptr);
    Frames(6);
    service.LoadBanner(platform::BannerPosition::Bottom);
    service.ShowBanner();
    Frames(10);
    EXPECT_EQ(fails, 1);
    // From here on the next attempt is sure to be filled. 100 frames are the 2 s of the refresh
    // time, and the test makes no second request: BannerLoadRequests stays at 1 because the
    // service's own retry is not counted.
    service.script.fillRate = 1.0;
    Frames(100);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(service.BannerLoadRequests(), 1);
    EXPECT_TRUE(service.BannerOnScreen());
    EXPECT_TRUE(presenter->bannerShown);
}

TEST(StandInTimingTest, TheShippedStandInsStartAtOnceUnlessPhoneLikeDelaysAreAsked) {
    EXPECT_EQ(StandInAdMediation::Script::LoadOrDefault().initializeDelaySeconds, 0.0f);
    EXPECT_EQ(platform::StandInStore::Script::LoadOrDefault().initializeDelaySeconds, 0.0f);
    // The setting is static and affects scripts loaded after it, so it is turned off again at the
    // end; otherwise later tests would get the long delays.
    platform::StandInTiming::SetPhoneLike(true);
    EXPECT_FLOAT_EQ(StandInAdMediation::Script::LoadOrDefault().initializeDelaySeconds, 2.6f);
    EXPECT_FLOAT_EQ(platform::StandInStore::Script::LoadOrDefault().initializeDelaySeconds, 0.4f);
    platform::StandInTiming::SetPhoneLike(false);
}

TEST_F(StandInAdMediationTest, TheDataFileIsCheckedMemberByMember) {
    const auto shipped = StandInAdMediation::Script::LoadOrDefault();
    EXPECT_EQ(shipped.networks.size(), 3u);
    EXPECT_GT(shipped.fillRate, 0.0);
    // Each entry pairs a faulty text with the member the error must name. Wrong types and values
    // out of range are both refused, and nested members are named by their path, as in networks[0]
    // or revenue.rewarded.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {R"({"fillRate": 1.5})", "fillRate"},
        {R"({"fillRate": "high"})", "fillRate"},
        {R"({"loadDelaySeconds": -1})", "loadDelaySeconds"},
        {R"({"networks": []})", "networks"},
        {R"({"networks": [3]})", "networks[0]"},
        {R"({"revenue": {"rewarded": "a lot"}})", "revenue.rewarded"},
        {R"({"bannerRefreshSeconds": 0})", "bannerRefreshSeconds"},
    };
    for (const auto& [text, member] : bad) {
        try {
            StandInAdMediation::Script::FromJson(nlohmann::json::parse(text), "net.json");
            ADD_FAILURE() << text;
        } catch (const engine::ResourceError& e) {
            const std::string what = e.what();
            // rfind with position 0 can match only at the start, so the message has to begin with
            // the source name.
            EXPECT_EQ(what.rfind("net.json", 0), 0u) << what;
            EXPECT_NE(what.find("field \"" + member + "\""), std::string::npos) << what;
        }
    }
}

} // namespace platformtest
