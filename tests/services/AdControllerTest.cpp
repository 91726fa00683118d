/*
 * Drives the ad controller, its per-type controllers and its adapters against a scripted ad
 * service and a fake presenter, and checks modes, events, load requests and log lines. Control
 * starts at Initialize, passes through the adapter to the service, and comes back as events once
 * frames are run; the mode stays NotInitialized until the adapter has reported. Most waiting is
 * done by stepping frames of 20 ms, so counts such as 30 or 150 stand for 0.6 or 3 seconds.
 * Scripts and stored preferences have to be set before the start they are meant to affect.
 */
#include "services/AdsFixture.h"

#include "core/playerdata/TvkPlayerDataManager.h"
#include "services/ads/TvkDevelopmentAdAdapter.h"
#include "services/ads/TvkMediationAdAdapter.h"

#include <algorithm>
#include <thread>

namespace adstest {

using State = varnok::TvkAdTypeControllerBase::AdTypeControllerState;
using varnok::AdControllerMode;
using varnok::AdStatus;
using varnok::TvkAdController;

class AdControllerTest : public AdsFixture {
protected:
    // Gives tests that use an adapter without a controller the same start information the
    // controller reads from its data file. It is returned by value, so it doesn't depend on the
    // local file object.
    static varnok::TvkMediationSdkInitializeInformation ShippedInfo() {
        const engine::DataFile file = engine::DataFile::Load(TvkAdController::EditorDataResource);
        return varnok::TvkMediationSdkInitializeInformation::FromJson(file.Root()["_adapterInitializationInfo"]);
    }
    // Searches for a part of a line, so callers needn't repeat colour tags or prefixes. It says
    // nothing of how often the text occurs; tests that need this count the lines themselves.
    bool GameLogHas(const std::string& text) const {
        return std::any_of(log.gameLines.begin(), log.gameLines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
};

TEST_F(AdControllerTest, AFirstRunOpensEveryTypeAndReportsOnceWithItsName) {
    TvkAdController* ads = MakeController();
    std::vector<std::string> order;
    // Declared after the vector it writes to, so it is destroyed first and no callback can reach a
    // vector that is already gone.
    engine::ScopedConnection c = ads->Initialized.Subscribe([&](const std::string& name) { order.push_back("Initialized:" + name); });
    ads->Initialize([&] { order.push_back("action"); });
    // Initialize returns before the service has answered. The mode, the action and the event all
    // wait for the frames that follow.
    EXPECT_EQ(ads->CurrentAdControllerMode(), AdControllerMode::NotInitialized);
    Frames(30);

    // The caller's action runs before the event, and each occurs once although three ad types are
    // opened.
    EXPECT_EQ(order, (std::vector<std::string>{"action", "Initialized:TvkAdController"}));
    EXPECT_EQ(ads->CurrentAdControllerMode(), AdControllerMode::AdsFullOpen);
    EXPECT_TRUE(GameLogHas("Ad controller switching to AdsFullOpen mode.)"));
    EXPECT_TRUE(GameLogHas("MediationSdk initialization is True. Message: "));
    EXPECT_EQ(service->BannerLoadRequests(), 1);
    EXPECT_EQ(service->InterstitialLoadRequests(), 1);
    EXPECT_EQ(service->RewardedLoadRequests(), 1);
    EXPECT_EQ(ads->BannerAdController().CurrentAdStatus(), AdStatus::Ready);
    EXPECT_EQ(ads->InterstitialAdController().CurrentAdStatus(), AdStatus::Ready);
    EXPECT_EQ(ads->RewardedAdController().CurrentAdStatus(), AdStatus::Ready);
    EXPECT_TRUE(service->BannerOnScreen());
    EXPECT_TRUE(presenter->bannerShown);
    EXPECT_EQ(service->BannerPlacement(), platform::BannerPosition::Bottom);
}

TEST_F(AdControllerTest, TheIdsAndConsentComeFromTheDataFile) {
    StartedController();
    // The identifiers of both mobile platforms are handed over together, whichever one the test
    // runs on, and the consent values travel as text rather than as booleans.
    const auto& cfg = service->Configuration();
    EXPECT_EQ(cfg.androidAppId, "vk-and-app-5c21e9");
    EXPECT_EQ(cfg.iosRewardedId, "vk-ios-rewarded-01");
    EXPECT_EQ(cfg.androidOfferwallId, "vk-and-offerwall-01");
    EXPECT_EQ(cfg.userConsent, "1");
    EXPECT_EQ(cfg.subjectToGdpr, "0");
    EXPECT_EQ(cfg.subjectToCcpa, "0");
    EXPECT_EQ(cfg.userIsChild, "0");
}

TEST_F(AdControllerTest, AStoredNoAdsFlagStartsInNoAdsModeWithOnlyTheRewardedVideo) {
    // Has to be stored before the start, because the start picks the mode from it. Set this way,
    // it bypasses OnNoAdsPurchased.
    varnok::TvkPlayerDataManager::SetBooleanPlayerPref("tvk_is_no_ads_purchased", true);
    TvkAdController* ads = StartedController();
    EXPECT_EQ(ads->CurrentAdControllerMode(), AdControllerMode::NoAdsIsPurchased);
    EXPECT_EQ(service->BannerLoadRequests(), 0);
    EXPECT_EQ(service->InterstitialLoadRequests(), 0);
    EXPECT_EQ(service->RewardedLoadRequests(), 1);
    EXPECT_FALSE(service->BannerOnScreen());

    // Emptied so that the count of 2 below covers just these two calls, one for the interstitial
    // and one for the banner.
    log.Clear();
    ads->StartInterstitialAd();
    ads->ToggleBanner(true);
    Frames(10);
    EXPECT_EQ(std::count(log.gameLines.begin(), log.gameLines.end(),
                         "<color=yellow>You are trying to reach the ads, but the ad type is inactive.</color>"),
              2);
    EXPECT_FALSE(presenter->open);
    EXPECT_FALSE(service->BannerOnScreen());
}

TEST_F(AdControllerTest, ANoAdsPurchaseDuringARunHidesTheBannerAtOnceAndKeepsRewardedVideos) {
    TvkAdController* ads = StartedController();
    ASSERT_TRUE(service->BannerOnScreen());
    std::vector<bool> toggles;
    int noAds = 0;
    engine::ConnectionList links;
    // Subscribed after the start, so the first showing of the banner isn't recorded and the list
    // holds only the single false from the purchase.
    links += ads->BannerAdController().BannerToggled.Subscribe([&](bool on) { toggles.push_back(on); });
    links += ads->NoAdsPurchased.Subscribe([&] { ++noAds; });

    // No frame is run before the checks: hiding the banner, raising the event, changing the mode
    // and storing the flag must all be finished when the call returns.
    ads->OnNoAdsPurchased();
    EXPECT_FALSE(service->BannerOnScreen());
    EXPECT_FALSE(presenter->bannerShown);
    EXPECT_EQ(toggles, std::vector<bool>{false});
    EXPECT_EQ(noAds, 1);
    EXPECT_EQ(ads->CurrentAdControllerMode(), AdControllerMode::NoAdsIsPurchased);
    EXPECT_TRUE(varnok::TvkPlayerDataManager::GetBooleanPlayerPref("tvk_is_no_ads_purchased", false));
    EXPECT_EQ(ads->InterstitialAdController().CurrentState(), State::Inactive);

    RewardedRecorder recorder(*ads);
    ads->StartRewardedAd("Revive");
    // Three seconds, enough for the video to run to its end. The full list of events shows that
    // the purchase leaves the rewarded path untouched, from request to finish.
    Frames(150);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"Requested:Revive", "Started:Rewarded:Revive:Revive", "RewardEarned", "Finished"}));
}

TEST_F(AdControllerTest, ANoAdsPurchaseBeforeTheAdapterReportsStillKeepsInterstitialsOff) {
    TvkAdController* ads = MakeController();
    ads->Initialize(nullptr);
    int noAds = 0;
    engine::ScopedConnection c = ads->NoAdsPurchased.Subscribe([&] { ++noAds; });
    // The purchase falls between Initialize and the adapter's report. Its event is raised at once,
    // but the mode may only change with the report, which must then choose NoAdsIsPurchased
    // instead of opening everything.
    ads->OnNoAdsPurchased();
    EXPECT_EQ(noAds, 1);
    // Still refused until the adapter reports.
    EXPECT_EQ(ads->CurrentAdControllerMode(), AdControllerMode::NotInitialized);

    Frames(30);
    EXPECT_EQ(ads->CurrentAdControllerMode(), AdControllerMode::NoAdsIsPurchased);
    EXPECT_EQ(ads->InterstitialAdController().CurrentState(), State::Inactive);
    EXPECT_EQ(ads->BannerAdController().CurrentState(), State::Inactive);
    // Zero requests show that interstitials were never opened, not even for a moment before the
    // mode was settled.
    EXPECT_EQ(service->InterstitialLoadRequests(), 0);
    EXPECT_EQ(service->RewardedLoadRequests(), 1);
    ads->StartInterstitialAd();
    Frames(5);
    EXPECT_FALSE(presenter->open);
    EXPECT_TRUE(GameLogHas("the ad type is inactive."));
    // The rewarded video loaded and plays.
    ads->StartRewardedAd("Revive");
    Frames(5);
    EXPECT_TRUE(presenter->open);
}

TEST_F(AdControllerTest, AnInterstitialShownAndDismissedReportsRevenueStoresTheTimeAndLoadsAgain) {
    TvkAdController* ads = StartedController();
    auto& inter = ads->InterstitialAdController();
    std::vector<std::string> events;
    std::vector<varnok::AdRevenueInformation> revenue;
    engine::ConnectionList links;
    links += ads->AdAdapter()->InterstitialStarted.Subscribe([&] { events.push_back("InterstitialStarted"); });
    links += ads->AdStarted.Subscribe([&](varnok::SupportedAdTypes t, const std::string& reason) {
        events.push_back("AdStarted:" + varnok::ToString(t) + ":" + reason);
    });
    links += ads->AdRevenueCollected.Subscribe([&](const varnok::AdRevenueInformation& i) {
        events.push_back("Revenue");
        revenue.push_back(i);
    });
    links += ads->AdAdapter()->InterstitialFinished.Subscribe([&] { events.push_back("InterstitialFinished"); });
    std::vector<AdStatus> statuses;
    links += inter.AdStatusChanged.Subscribe([&](AdStatus s) { statuses.push_back(s); });

    // With no watch stored the answer is a huge span rather than zero: 6.0e10 seconds is about
    // 1,900 years.
    EXPECT_GT(inter.SecondsPassedUntilLatestInterstitialWatch(), 6.0e10);
    ads->StartInterstitialAd();
    EXPECT_TRUE(presenter->open);
    // After 25 frames, 0.5 s, the ad must still be open; 30 frames more, 1.1 s in all, and it must
    // have closed. A change to the countdown has to stay between these two or the frame counts
    // must follow it.
    Frames(25);
    EXPECT_TRUE(presenter->open) << "an interstitial cannot be closed before its countdown";
    Frames(30);
    EXPECT_FALSE(presenter->open);

    // The type controller heard the adapter before this test did, and relayed at once.
    EXPECT_EQ(events, (std::vector<std::string>{"AdStarted:Interstitial:", "InterstitialStarted", "Revenue", "InterstitialFinished"}));
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0].AdPlatform, "MediationSdk");
    EXPECT_EQ(revenue[0].AdType, varnok::SupportedAdTypes::Interstitial);
    EXPECT_EQ(revenue[0].Network, "TestNetwork");
    EXPECT_EQ(revenue[0].Unit, "N/A");
    EXPECT_EQ(revenue[0].Currency, "USD");
    EXPECT_DOUBLE_EQ(revenue[0].Revenue, service->script.interstitialRevenue);
    // The ad was Ready before the subscription. Showing it takes it to Idle and the reload to
    // Requested; the reload is still unanswered when the frames end, so no second Ready appears.
    EXPECT_EQ(statuses, (std::vector<AdStatus>{AdStatus::Idle, AdStatus::Requested}));
    // One request from the start and one from the automatic reload after the ad was used up.
    EXPECT_EQ(service->InterstitialLoadRequests(), 2);
    EXPECT_EQ(inter.NumberOfInterstitialAdsShown(), 1);
    EXPECT_EQ(ads->AdAdapter()->NumberOfInterstitialAdsWithRevenuePaid(), 1);
    // Checked as a range, because the time of the watch is only known to be recent. The lower
    // bound catches a stored time that lies in the future.
    EXPECT_LT(inter.SecondsPassedUntilLatestInterstitialWatch(), 5.0);
    EXPECT_GE(inter.SecondsPassedUntilLatestInterstitialWatch(), 0.0);
}

TEST_F(AdControllerTest, RevenueRecordsOfEveryTypeCarryNotApplicableAsUnit) {
    TvkAdController* ads = MakeController();
    std::vector<varnok::AdRevenueInformation> revenue;
    // Must be connected before Initialize: the banner earns its revenue during the first 30 frames
    // and would otherwise be missing, leaving two records instead of three.
    engine::ScopedConnection c =
        ads->AdRevenueCollected.Subscribe([&](const varnok::AdRevenueInformation& i) { revenue.push_back(i); });
    ads->Initialize(nullptr);
    Frames(30); // the banner is shown as soon as it is filled
    ads->StartInterstitialAd();
    // Longer than the 1.1 s in which an interstitial closes, so the rewarded video doesn't start
    // while another ad is open.
    Frames(60);
    ads->StartRewardedAd("x");
    Frames(150);
    ASSERT_EQ(revenue.size(), 3u);
    EXPECT_EQ(revenue[0].AdType, varnok::SupportedAdTypes::Banner);
    EXPECT_EQ(revenue[1].AdType, varnok::SupportedAdTypes::Interstitial);
    EXPECT_EQ(revenue[2].AdType, varnok::SupportedAdTypes::Rewarded);
    for (const auto& r : revenue) EXPECT_EQ(r.Unit, "N/A");
    EXPECT_EQ(ads->AdAdapter()->NumberOfBannerAdsWithRevenuePaid(), 1);
    EXPECT_EQ(ads->AdAdapter()->NumberOfRewardedAdsWithRevenuePaid(), 1);
}

TEST_F(AdControllerTest, TheBannerFollowsItsStateAndAnInactiveTypeKeepsWhatItLoaded) {
    TvkAdController* ads = StartedController();
    auto& banner = ads->BannerAdController();
    std::vector<bool> toggles;
    engine::ScopedConnection c = banner.BannerToggled.Subscribe([&](bool on) { toggles.push_back(on); });
    // Switching the state shows or hides a loaded banner within the call itself; no frame is
    // needed and each switch raises one toggle.
    banner.SwitchState(State::Inactive);
    EXPECT_FALSE(service->BannerOnScreen());
    banner.SwitchState(State::Active);
    EXPECT_TRUE(service->BannerOnScreen());
    EXPECT_EQ(toggles, (std::vector<bool>{false, true}));

    // Switched off, the interstitial stays loaded and a direct start still shows it.
    auto& inter = ads->InterstitialAdController();
    // The state doesn't discard a loaded ad and isn't consulted by the type controller's own
    // StartAd. Refusing an inactive type is done on the way through TvkAdController, as the no-ads
    // tests show.
    inter.SwitchState(State::Inactive);
    EXPECT_EQ(inter.CurrentAdStatus(), AdStatus::Ready);
    inter.StartAd();
    EXPECT_TRUE(presenter->open);
}

TEST_F(AdControllerTest, ALoadAskedForTwiceSendsOneRequest) {
    TvkAdController* ads = MakeController();
    ads->Initialize(nullptr);
    Frames(6); // adapter reported, first loads still pending
    ASSERT_NE(ads->CurrentAdControllerMode(), AdControllerMode::NotInitialized);
    // A precondition of the test: the load has to be still pending. If it were already answered,
    // the calls below would meet a loaded ad and prove nothing about repeated requests.
    ASSERT_EQ(ads->InterstitialAdController().CurrentAdStatus(), AdStatus::Requested);
    // Activating a type again asks for a load as well, so this and the direct calls below all have
    // to be absorbed by the request already on its way.
    ads->InterstitialAdController().SwitchState(State::Active);
    ads->AdAdapter()->LoadInterstitial();
    ads->AdAdapter()->LoadRewarded();
    ads->AdAdapter()->LoadBanner();
    EXPECT_EQ(service->InterstitialLoadRequests(), 1);
    EXPECT_EQ(service->RewardedLoadRequests(), 1);
    EXPECT_EQ(service->BannerLoadRequests(), 1);
}

TEST_F(AdControllerTest, AnAlwaysFailingNetworkIsAskedAgainOneSecondAfterEachFailure) {
    // Set before the controller starts, so that even the first load fails. The short delay makes
    // one round last 1.1 s and fits about nine of them into the 10 s run, hence the lower bound of
    // 8.
    service->script.fillRate = 0.0;
    service->script.loadDelaySeconds = 0.1f;
    TvkAdController* ads = MakeController();
    std::vector<double> failures;
    std::vector<std::string> errors;
    engine::ConnectionList links;
    links += ads->InterstitialAdController().AdLoadFailed.Subscribe([&](const std::string& e) {
        failures.push_back(engine::Time::UnscaledTimeAsDouble());
        errors.push_back(e);
    });
    int rewardedFailures = 0;
    links += ads->RewardedAdController().AdLoadFailed.Subscribe([&](const std::string&) { ++rewardedFailures; });
    ads->Initialize(nullptr);
    Frames(500); // 10 s

    const auto& requests = service->InterstitialLoadTimes();
    ASSERT_GE(failures.size(), 8u);
    ASSERT_GE(requests.size(), failures.size());
    // Request i is answered by failure i, and request i + 1 is its retry. The run may end with a
    // request that has no answer yet or a failure that has no retry yet, so both lengths limit the
    // loop.
    for (std::size_t i = 0; i + 1 < requests.size() && i < failures.size(); ++i) {
        EXPECT_NEAR(requests[i + 1] - failures[i], 1.0, 1e-4) << "retry " << i;
    }
    // Every try is 1 s of waiting plus the network's 0.1 s answer: no back-off, no limit.
    EXPECT_NEAR(requests.back() - requests[requests.size() - 2], 1.1, 1e-4);
    EXPECT_EQ(errors.front(), "No fill");
    // Each failure is logged once and raised once, so the two counts must agree exactly.
    EXPECT_EQ(log.Count("InterFail: No fill"), static_cast<int>(failures.size()));
    EXPECT_EQ(log.Count("RewardedFail: No fill"), rewardedFailures);
    EXPECT_GE(rewardedFailures, 8);
}

TEST_F(AdControllerTest, AFailedServiceStartStillReportsAndItsLoadsKeepFailing) {
    service->script.initializeSucceeds = false;
    service->script.initializeFailureMessage = "offline";
    TvkAdController* ads = MakeController();
    ads->Initialize(nullptr);
    // Four seconds leave room for the first load and several retries at about one a second, so at
    // least 3 requests are expected.
    Frames(200);
    EXPECT_TRUE(GameLogHas("MediationSdk initialization is False. Message: offline"));
    // A failed start still counts as a report: the mode opens as usual, and the failure shows only
    // in the log line and in loads that never become Ready.
    EXPECT_EQ(ads->CurrentAdControllerMode(), AdControllerMode::AdsFullOpen);
    EXPECT_GE(service->InterstitialLoadRequests(), 3);
    EXPECT_NE(ads->InterstitialAdController().CurrentAdStatus(), AdStatus::Ready);
}

TEST_F(AdControllerTest, UnsuitableStartInformationLeavesTheAdapterSilent) {
    // Has the right base type but isn't the mediation information, so the adapter has to look at
    // the actual type and not just test for null.
    struct OtherInfo : varnok::TvkAdAdapterBase::SdkInitializeInformationBase {};
    const OtherInfo other;
    for (const varnok::TvkAdAdapterBase::SdkInitializeInformationBase* info :
         std::vector<const varnok::TvkAdAdapterBase::SdkInitializeInformationBase*>{nullptr, &other}) {
        varnok::TvkMediationAdAdapter adapter(service);
        int reported = 0;
        engine::ScopedConnection c = adapter.Initialized.Subscribe([&] { ++reported; });
        // Without this the second pass could find the first pass's message and succeed without
        // having logged anything.
        log.Clear();
        adapter.Initialize(info);
        Frames(30);
        // No report at all, unlike a failed service start, which does report. The service must not
        // even be started, so running frames changes nothing.
        EXPECT_EQ(reported, 0);
        EXPECT_FALSE(service->Started());
        EXPECT_TRUE(GameLogHas("unsuitable initialization information"));
        EXPECT_EQ(adapter.InterstitialStatus(), AdStatus::NotInitialized);
    }
}

// A service that answers its start from a thread of its own, as real ones may.
class WorkerThreadMediation : public platform::StandInAdMediation {
public:
    using StandInAdMediation::StandInAdMediation;
    // Joining the thread makes the order certain: the completion has already run on the worker
    // when Initialize returns, so the test doesn't depend on timing. The lambda holds its own copy
    // of the completion.
    void Initialize(const platform::MediationConfiguration&, std::function<void(bool, const std::string&)> completion) override {
        std::thread([completion] { completion(true, "answered on a worker"); }).join();
    }
};

TEST_F(AdControllerTest, AnAnswerFromAnotherThreadIsHandledOnTheMainThreadInTheNextFrame) {
    auto threaded = std::make_shared<WorkerThreadMediation>(service->script);
    varnok::TvkMediationAdAdapter adapter(threaded);
    std::vector<bool> reportedOnMain;
    engine::ScopedConnection c =
        adapter.Initialized.Subscribe([&] { reportedOnMain.push_back(platform::MainThread::IsMainThread()); });
    const auto info = ShippedInfo();
    adapter.Initialize(&info);
    // The service has answered by now, but nothing may be reported yet: the answer waits for the
    // next frame, and a handler called here would have run on the worker.
    EXPECT_TRUE(reportedOnMain.empty());
    Frames(1);
    EXPECT_EQ(reportedOnMain, std::vector<bool>{true});
    EXPECT_TRUE(GameLogHas("MediationSdk initialization is True. Message: answered on a worker"));
}

TEST_F(AdControllerTest, InterstitialWaitTimesAndWatchTimesNeverThrow) {
    struct WaitCase {
        std::vector<int> sequence;
        int shown;
        int expected;
    };
    // The number of interstitials shown picks the entry, and the last entry is repeated once the
    // list runs out: for 30, 60, 90, a count of 2 gives 90 and so does 7. An empty list gives 0
    // for any count.
    const std::vector<WaitCase> waits = {
        {{}, 0, 0}, {{}, 3, 0}, {{30}, 0, 30}, {{30}, 5, 30}, {{30, 60, 90}, 0, 30}, {{30, 60, 90}, 2, 90}, {{30, 60, 90}, 7, 90},
    };
    for (const auto& w : waits) {
        varnok::TvkAdInterstitialController inter;
        // The first call has no adapter and must be tolerated; the second one then connects the
        // same controller, so that its count follows the adapter's events.
        inter.Initialize(nullptr, varnok::TvkAdInterstitialControllerInitializationData{w.sequence});
        varnok::TvkMediationAdAdapter adapter(service);
        inter.Initialize(&adapter, varnok::TvkAdInterstitialControllerInitializationData{w.sequence});
        // Count shown interstitials as the adapter reports them.
        for (int i = 0; i < w.shown; ++i) adapter.InterstitialStarted.Raise();
        EXPECT_EQ(inter.GetNextInterstitialWaitTime(), w.expected) << w.shown;
    }

    varnok::TvkAdInterstitialController inter;
    // Text that is no number, negative or zero values, a number too large for 64 bits and the
    // smallest signed 64-bit value. Each must be treated like a missing time, with neither an
    // exception nor an overflow in the subtraction.
    const std::vector<std::string> stored = {"garbage", "", "-1", "99999999999999999999999", "0", "-9223372036854775808"};
    for (const std::string& text : stored) {
        engine::Preferences::Store().SetString("tvkAdInterstitialWatchTimeKey", text);
        double seconds = 0;
        EXPECT_NO_THROW(seconds = inter.SecondsPassedUntilLatestInterstitialWatch()) << text;
        EXPECT_GT(seconds, 6.0e10) << text;
    }
    // The same key holding a number of another preference type instead of text must be treated in
    // the same way.
    engine::Preferences::Store().SetInt("tvkAdInterstitialWatchTimeKey", 12);
    EXPECT_GT(inter.SecondsPassedUntilLatestInterstitialWatch(), 6.0e10);
}

TEST_F(AdControllerTest, TheSceneDataIsCheckedBeforeItIsTaken) {
    // Each pair is a broken document and the text its error has to contain. Usually this is the
    // member at fault; for the consent block it is the member left out, and for an array it is the
    // general complaint.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {R"({"_defaultAdMode": "Sometimes"})", "_defaultAdMode"},
        {R"({"_defaultAdMode": "NotInitialized"})", "_defaultAdMode"},
        {R"({"_interstitialAdControllerInitializationData": {"InterstitialWaitTimesSequence": [1, "x"]}})", "InterstitialWaitTimesSequence"},
        {R"({"_rewardedAdControllerInitializationData": {"EditorSimulationMode": "Maybe"}})", "EditorSimulationMode"},
        {R"({"_adapterInitializationInfo": {"AndroidInitializationInfo": {"AppId": 5}}})", "AppId"},
        {R"({"_adapterInitializationInfo": {"Consent": {"UserConsent": "1"}}})", "SubjectToGdpr"},
        {R"([1, 2])", "must be an object"},
    };
    TvkAdController* ads = MakeController();
    // A mode chosen beforehand acts as a marker: if a document were taken over in part before its
    // error was found, the check after the loop could notice the change.
    ads->SetDefaultAdMode(AdControllerMode::OnlyRewarded);
    for (const auto& [text, member] : bad) {
        try {
            ads->LoadEditorData(nlohmann::json::parse(text), "ads.json");
            // Reached only when nothing was thrown. It records the failure and goes on, so the
            // remaining documents are still tried.
            ADD_FAILURE() << text;
        } catch (const engine::ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find("ads.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(member), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(ads->DefaultAdMode(), AdControllerMode::OnlyRewarded) << "a broken file changes nothing";
    EXPECT_EQ(ads->AdapterInitializationInfo().Consent.UserConsent, "1");
}

TEST_F(AdControllerTest, OnlyRewardedAsTheDefaultModeOpensNothingElse) {
    TvkAdController* ads = MakeController();
    // Comes before Initialize because the default mode is applied when the adapter reports.
    // Without a stored purchase, this is the mode the controller then takes.
    ads->SetDefaultAdMode(AdControllerMode::OnlyRewarded);
    ads->Initialize(nullptr);
    Frames(30);
    EXPECT_EQ(ads->CurrentAdControllerMode(), AdControllerMode::OnlyRewarded);
    EXPECT_EQ(service->BannerLoadRequests(), 0);
    EXPECT_EQ(service->InterstitialLoadRequests(), 0);
    EXPECT_EQ(service->RewardedLoadRequests(), 1);
}

TEST_F(AdControllerTest, TheDevelopmentAdapterOnlyLogsAndSimulatesTheRewardedOutcome) {
    using Mode = varnok::TvkAdRewardedControllerEditorSimulationMode;
    for (Mode mode : {Mode::RewardedWatched, Mode::RewardedNotWatched}) {
        varnok::TvkDevelopmentAdAdapter adapter;
        adapter.EditorSimulationMode = mode;
        varnok::TvkAdRewardedController rewarded;
        std::vector<std::string> outcomes;
        engine::ConnectionList links;
        links += rewarded.RewardEarned.Subscribe([&] { outcomes.push_back("RewardEarned"); });
        links += rewarded.AdFinished.Subscribe([&] { outcomes.push_back("Finished"); });
        int reported = 0;
        // This adapter reports inside Initialize, and the test runs no frames, so a subscription
        // made afterwards would miss the report.
        links += adapter.Initialized.Subscribe([&] { ++reported; });
        log.Clear();
        // Null is accepted here, whereas the mediation adapter refuses to start without its own
        // kind of information.
        adapter.Initialize(nullptr);
        rewarded.Initialize(&adapter, {});
        rewarded.SwitchState(State::Active);
        rewarded.StartAd("Revive");
        EXPECT_EQ(reported, 1);
        // The simulation raises a single outcome: RewardEarned for a watched video, Finished for
        // one that wasn't. A real video that is watched raises both, so code tested with this
        // adapter mustn't rely on Finished following the reward.
        EXPECT_EQ(outcomes, std::vector<std::string>{mode == Mode::RewardedWatched ? "RewardEarned" : "Finished"});
        EXPECT_EQ(log.gameLines, (std::vector<std::string>{"Subscribing development ad adapter Sdk", "TvkDevelopmentAdAdapter initialized",
                                                          "Loading rewarded ad", "Starting rewarded ad"}));
        // The status never leaves NotInitialized, even after a load and a start, so it can't be
        // used to tell whether this adapter is able to play.
        EXPECT_EQ(adapter.RewardedStatus(), AdStatus::NotInitialized);
    }
}

TEST_F(AdControllerTest, ADestroyedControllerIsNoLongerCalledByTheService) {
    TvkAdController* ads = MakeController();
    ads->Initialize(nullptr);
    // Destroyed while the service's start is still pending, so the answer arrives when its
    // receiver is gone.
    engine::Object::Destroy(ads->gameObject());
    EXPECT_NO_THROW(Frames(60)); // the service's start and the loads answer into nothing
    // Confirms that the service did start after all; otherwise the frames above would have run
    // without any late answer to survive.
    EXPECT_TRUE(service->Started());
}

} // namespace adstest
