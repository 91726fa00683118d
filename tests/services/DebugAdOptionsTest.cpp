// The debug panel's advertisement rows go through the ad controller like the game's own calls.
#include "AdsFixture.h"

#include "core/playerdata/TvkPlayerDataManager.h"
#include "services/debug/DebugOptions.h"

#include <algorithm>

using varnok::DebugOptions;

namespace {

// Runs rows of the debug panel by name against the scripted ad network and reads the outcome from
// the service, the presenter and the game log.
class DebugAdOptionsTest : public adstest::AdsFixture {
protected:
    static void Run(const std::string& name) {
        const auto options = DebugOptions::Options();
        auto it = std::find_if(options.begin(), options.end(), [&](const auto& o) { return o.name == name; });
        // An unknown name fails here and returns before the end iterator is dereferenced. The
        // return leaves only this helper; the calling test goes on.
        ASSERT_NE(it, options.end()) << name;
        it->action();
    }
    int InactiveWarnings() const {
        return static_cast<int>(std::count(log.gameLines.begin(), log.gameLines.end(),
                                           "<color=yellow>You are trying to reach the ads, but the ad type is inactive.</color>"));
    }
};

TEST_F(DebugAdOptionsTest, TheAdsRowsStartTheTestVideoAndSwitchTheBanner) {
    const auto options = DebugOptions::Options();
    // Looked up before a controller exists, so the rows must be listed without one.
    for (const char* name : {"OpenAdsDebugger", "StartInterstitialAd", "StartRewardedAd", "ToggleBannersOn", "ToggleBannersOff"}) {
        auto it = std::find_if(options.begin(), options.end(), [&](const auto& o) { return o.name == name; });
        ASSERT_NE(it, options.end()) << name;
        EXPECT_EQ(it->category, "Ads") << name;
    }
    varnok::TvkAdController* ads = StartedController();
    ASSERT_TRUE(service->BannerOnScreen());
    Run("ToggleBannersOff");
    EXPECT_FALSE(service->BannerOnScreen());
    Run("ToggleBannersOn");
    // Thirty frames of 0.02 s are 0.6 s, longer than the 0.2 s load delay.
    Frames(30);
    EXPECT_TRUE(service->BannerOnScreen());

    adstest::RewardedRecorder recorder(*ads);
    Run("StartRewardedAd");
    // 3 s of frames, enough for the 2 s rewarded ad to play to its end.
    Frames(150);
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"Requested:TestAd", "Started:Rewarded:TestAd:TestAd", "RewardEarned", "Finished"}));
    Run("OpenAdsDebugger"); // the mediation adapter has nothing to open
    EXPECT_EQ(InactiveWarnings(), 0);
}

TEST_F(DebugAdOptionsTest, AnInterstitialInNoAdsModeIsRefusedWithTheInactiveTypeWarning) {
    // Set before the controller starts, so it starts in no-ads mode.
    varnok::TvkPlayerDataManager::SetBooleanPlayerPref("tvk_is_no_ads_purchased", true);
    StartedController();
    // Drops the start-up lines, so the single warning counted below comes from the interstitial
    // request.
    log.Clear();
    Run("StartInterstitialAd");
    Frames(10);
    EXPECT_EQ(InactiveWarnings(), 1);
    EXPECT_FALSE(presenter->open);
    EXPECT_EQ(presenter->opened, 0);
}

TEST_F(DebugAdOptionsTest, WithoutAnAdControllerTheRowsOnlyWarn) {
    for (const char* name : {"StartInterstitialAd", "StartRewardedAd", "ToggleBannersOn"}) Run(name);
    EXPECT_EQ(std::count(log.gameLines.begin(), log.gameLines.end(), "<color=yellow>There is no ad controller in the game.</color>"), 3);
}

} // namespace
