// The rewarded contract that the battle and shop screens build on: every request ends in
// exactly one outcome a button can wait for, and the reward always comes before the end.
#include "services/AdsFixture.h"

#include "core/playerdata/TvkPlayerDataManager.h"

#include <functional>

namespace adstest {

using varnok::TvkAdController;

// What a rewarded button does: subscribe to the three outcomes, start, drop all three at
// the first one.
struct ButtonProbe {
    // Subscribes before it starts the ad, because an outcome can be raised inside StartRewardedAd
    // itself, as when the ads are not initialized yet.
    void Start(TvkAdController& c, const std::string& reason) {
        auto& r = c.RewardedAdController();
        // The handler keeps a pointer to the probe, so the probe must not be moved or copied while
        // its links are connected.
        auto first = [this](const std::string& what) {
            outcomes.push_back(what);
            // Dropping the three links at the first outcome is what keeps the list at one entry: a
            // video watched to the end raises RewardEarned and then AdFinished, and the button
            // hears just the first.
            links.DisconnectAll();
        };
        links += r.RewardEarned.Subscribe([first] { first("RewardEarned"); });
        links += r.RewardedAdNotReadyToShow.Subscribe([first] { first("NotReady"); });
        links += r.AdFinished.Subscribe([first] { first("Finished"); });
        c.StartRewardedAd(reason);
    }
    std::vector<std::string> outcomes;
    engine::ConnectionList links;
};

class RewardedContractTest : public AdsFixture {};

TEST_F(RewardedContractTest, EachWayARequestCanGoEndsInItsOwnOutcome) {
    struct Case {
        const char* name;
        std::function<void(RewardedContractTest&)> arrange;
        bool startBeforeAdapterReports;
        std::vector<std::string> events;
        std::string buttonHears;
        std::vector<std::string> gameLog;
    };
    // A request made before the adapter has reported is turned away early, so its events lack the
    // "Requested" entry that the other cases begin with. A video closed after one second ends
    // without a reward, and its button hears "Finished".
    const std::vector<Case> cases = {
        {"watched to the end", [](auto&) {}, false,
         {"Requested:Revive", "Started:Rewarded:Revive:Revive", "RewardEarned", "Finished"}, "RewardEarned", {}},
        {"closed after one second", [](auto& t) { t.presenter->closeRewardedAfterSeconds = 1.0f; }, false,
         {"Requested:Revive", "Started:Rewarded:Revive:Revive", "Finished"}, "Finished", {}},
        {"nothing filled", [](auto& t) { t.service->script.fillRate = 0.0; }, false,
         {"Requested:Revive", "NotReady"}, "NotReady", {"Rewarded ad is not ready yet."}},
        {"fails to show", [](auto& t) { t.service->script.failNextShow = true; }, false,
         {"Requested:Revive", "NotReady"}, "NotReady", {}},
        {"adapter has not reported", [](auto&) {}, true, {"NotReady"}, "NotReady",
         {"<color=yellow>You are trying to reach the ads, but the TvkAdController is not initialized yet.</color>"}},
        {"no-ads bought earlier", [](auto&) { varnok::TvkPlayerDataManager::SetBooleanPlayerPref("tvk_is_no_ads_purchased", true); },
         false, {"Requested:Revive", "Started:Rewarded:Revive:Revive", "RewardEarned", "Finished"}, "RewardEarned", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The case is arranged after SetUp, which makes the service and presenter anew, and before
        // the controller exists, so the fill rate and the no-ads purchase already hold when the
        // ads start.
        c.arrange(*this);
        TvkAdController* ads = MakeController();
        ads->Initialize(nullptr);
        // These frames let the adapter report and the first video load. The case that skips them
        // sends its request while the controller is still starting.
        if (!c.startBeforeAdapterReports) Frames(30);
        RewardedRecorder recorder(*ads);
        ButtonProbe button;
        // Lines from the start-up are dropped, so a match below belongs to the request.
        log.Clear();
        button.Start(*ads, "Revive");
        Frames(150); // 3 s: longer than the video
        EXPECT_EQ(recorder.events, c.events);
        EXPECT_EQ(button.outcomes, std::vector<std::string>{c.buttonHears});
        for (const std::string& line : c.gameLog) {
            EXPECT_NE(std::find(log.gameLines.begin(), log.gameLines.end(), line), log.gameLines.end()) << line;
        }
        // A request that shows no video leaves one or two events, and one that shows a video
        // leaves three or four, so the length tells them apart.
        const bool shown = c.events.size() > 2;
        EXPECT_EQ(presenter->opened, shown ? 1 : 0);
        EXPECT_EQ(ads->RewardedAdController().NumberOfRewardedAdsShown(), shown ? 1 : 0);
        if (shown) {
            EXPECT_EQ(ads->RewardedAdController().CurrentAdReason(), "");
        }
    }
}

TEST_F(RewardedContractTest, TheReasonIsSetWhileTheVideoRunsAndClearedWhenItIsDismissed) {
    TvkAdController* ads = StartedController();
    auto& rewarded = ads->RewardedAdController();
    // The reason is copied inside the handler because the dismissal clears it. Read after the
    // video, it would be empty.
    std::string reasonAtReward;
    engine::ScopedConnection seen = rewarded.RewardEarned.Subscribe([&] { reasonAtReward = rewarded.CurrentAdReason(); });

    ads->StartRewardedAd("InGameTowerUpgrade");
    EXPECT_EQ(rewarded.CurrentAdReason(), "InGameTowerUpgrade");
    // 50 frames are 1 s, which is still within the video. The 100 frames that follow bring it to 3
    // s, past its end.
    Frames(50);
    EXPECT_TRUE(presenter->open);
    EXPECT_EQ(rewarded.CurrentAdReason(), "InGameTowerUpgrade");
    Frames(100);
    EXPECT_FALSE(presenter->open);
    EXPECT_EQ(reasonAtReward, "InGameTowerUpgrade");
    EXPECT_EQ(rewarded.CurrentAdReason(), "");

    // The next video loads by itself after the dismissal and takes the next reason.
    Frames(20);
    ads->StartRewardedAd("gem_pack_1");
    EXPECT_EQ(rewarded.CurrentAdReason(), "gem_pack_1");
    // Another 3 s for the second video. Its reason is cleared in the same way, and the count of
    // shown ads goes on to 2.
    Frames(150);
    EXPECT_EQ(rewarded.CurrentAdReason(), "");
    EXPECT_EQ(rewarded.NumberOfRewardedAdsShown(), 2);
}

TEST_F(RewardedContractTest, AVideoWatchedWhileTheGameIsPausedStillCountsDown) {
    TvkAdController* ads = StartedController();
    RewardedRecorder recorder(*ads);
    // The scale stays at 0 for the whole 3 s of frames, so the video can end only if its countdown
    // does not depend on scaled game time.
    engine::Time::SetTimeScale(0.0f); // the revive popup pauses the battle under the ad
    ads->StartRewardedAd("Revive");
    Frames(150);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(recorder.events.back(), "Finished");
    // One reward is expected, so neither a lost nor a repeated one passes.
    EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), "RewardEarned"), 1);
}

} // namespace adstest
