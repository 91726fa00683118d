#include "ServiceTestSupport.h"

#include "services/ads/TvkAdController.h"
#include "support/RecordingScreens.h"
#include "services/analytics/TvkAnalyticsController.h"
#include "services/inappreview/TvkInAppReviewController.h"
#include "services/notification/TvkNotificationController.h"
#include "services/remoteconfig/TvkRemoteConfigController.h"
#include "services/startup/TvkSdkInitializationController.h"

#include <stdexcept>

using namespace varnok;
using servicetest::ServiceTest;

namespace {

// Stands for the advertisement and purchase controllers, which are not part of this test:
// reports with its name a number of frames after it was started (negative: never).
class ReportingController : public engine::Component {
public:
    engine::Event<const std::string&> Initialized;
    std::string name;
    int framesToReport = 0;
    int starts = 0;
    void Initialize() {
        // Counted before any report, so a test can tell a service that was not started from one
        // that was started and stayed silent.
        ++starts;
        if (framesToReport == 0) Initialized.Raise(name);
        else if (framesToReport > 0) StartRoutine(Report());
    }

private:
    engine::Routine Report() {
        // Each pass gives up one frame, so a value of 1 reports one frame after the start and not
        // within it.
        for (int i = 0; i < framesToReport; ++i) co_await engine::NextFrame{};
        Initialized.Raise(name);
    }
};

class SdkInitializationTest : public ServiceTest {
protected:
    TvkSdkInitializationController* startup = nullptr;
    ReportingController* ads = nullptr;
    ReportingController* purchases = nullptr;
    std::vector<float> progress;
    int completions = 0;

    void SetUp() override {
        ServiceTest::SetUp();
        // The members are reset here because one test calls TearDown and SetUp by hand for each of
        // its cases on the same fixture object.
        progress.clear();
        completions = 0;
        startup = Boot();
        ASSERT_NE(startup, nullptr);
        ads = Place<ReportingController>("TvkAdController");
        ads->name = "TvkAdController";
        purchases = Place<ReportingController>("TvkInAppPurchaseController");
        purchases->name = "TvkInAppPurchaseController";
        // The factories below are static and may be asked after a component is gone, so they hold
        // engine references and fetch the pointer at the time of the call.
        engine::Ref<ReportingController> adsRef(ads), purchasesRef(purchases);
        TvkSdkInitializationController::advertisementService = [adsRef] {
            return TvkSdkInitializationController::ServiceHandle::Of<ReportingController>(
                adsRef.Get(), [](ReportingController& c) { c.Initialize(); });
        };
        TvkSdkInitializationController::purchaseService = [purchasesRef] {
            return TvkSdkInitializationController::ServiceHandle::Of<ReportingController>(
                purchasesRef.Get(), [](ReportingController& c) { c.Initialize(); });
        };
        // Both subscriptions are made before a test calls Initialize, as progress and completion
        // can be raised within it.
        startup->InitializationPercentageUpdated.Subscribe([this](float p) { progress.push_back(p); });
        startup->SdkInitializationCompleted.Subscribe([this] { ++completions; });
    }

    // Every service answers in the frame it is asked.
    void EverythingAnswersAtOnce() {
        appServices->script.frames = 0;
        dependencies->script.frames = 0;
        remoteConfig->defaultsFrames = 0;
        remoteConfig->defaultFetch = {platform::StandInRemoteConfigService::Outcome::Success, 0};
        remoteConfig->activateFrames = 0;
    }
    // Gives the progress expected after n reports: Sixths(4) is 1/6, 2/6, 3/6 and 4/6. The vectors
    // are compared with exact equality, so the values must round to the same floats as those the
    // controller raises.
    static std::vector<float> Sixths(int n) {
        std::vector<float> v;
        for (int i = 1; i <= n; ++i) v.push_back(static_cast<float>(i) / 6.0f);
        return v;
    }
};

TEST_F(SdkInitializationTest, AllSixReportingInTheFirstFrameCompleteInThatFrame) {
    EverythingAnswersAtOnce();
    Frame();
    startup->Initialize();
    EXPECT_EQ(progress, Sixths(6));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(startup->IsInitialized());
    EXPECT_TRUE(TvkLogged("Sdk Initialization: Initialization process ended with sdks managed to initialize: true"));
    // 8 s go by, more than the 7 s window, to show that the window does not raise a second
    // completion after an early end.
    Frames(400);
    EXPECT_EQ(completions, 1);
}

TEST_F(SdkInitializationTest, ReportsAreCountedInArrivalOrderNotStartOrder) {
    ads->framesToReport = 1;      // started last, reports early
    // The purchase controller reports as soon as it is started, so the 10 frames of the
    // application services alone put it last.
    appServices->script.frames = 10; // purchases start late
    dependencies->script.frames = 2;
    Frame();
    startup->Initialize();
    Frames(30);
    std::vector<std::string> order;
    for (const auto& line : tvkLog) {
        const std::string prefix = "Sdk Initialization: ";
        auto at = line.find(" initialized at ");
        // rfind with position 0 tests whether the line starts with the prefix. The text between
        // the prefix and " initialized at " is the controller's name, so "Sdk Initialization:
        // TvkAdController initialized at ..." gives "TvkAdController".
        if (line.rfind(prefix, 0) == 0 && at != std::string::npos) order.push_back(line.substr(prefix.size(), at - prefix.size()));
    }
    // Asserted, because the fixed indexes below would otherwise read past the end of a shorter
    // list.
    ASSERT_EQ(order.size(), 6u);
    EXPECT_EQ(order[0], "TvkNotificationController");
    EXPECT_EQ(order[1], "TvkInAppReviewController");
    EXPECT_EQ(order[2], "TvkAdController");
    EXPECT_EQ(order[5], "TvkInAppPurchaseController");
    EXPECT_EQ(progress, Sixths(6));
    EXPECT_EQ(completions, 1);
}

TEST_F(SdkInitializationTest, FailedDependencyCheckStopsAtFourSixthsAndEndsAfterSevenSecondsOfFrameTime) {
    // 0.25 has an exact binary form, so 28 steps take 7 s to exactly 0 without rounding, and the
    // test can name the very frame.
    engine::Time::SetFixedFrameTime(0.25f);
    dependencies->script.status = platform::DependencyStatus::Missing;
    Frame();
    startup->Initialize();
    // 7 s at 0.25 s a frame: the 28th frame after the start takes the window to 0.
    Frames(27);
    // After 27 frames 6.75 s have passed and 0.25 s is left.
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(progress, Sixths(4));
    Frame();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(progress, Sixths(4));
    EXPECT_TRUE(TvkLogged("Initialization process ended with sdks managed to initialize: false"));
    EXPECT_EQ(EngineLogCount(engine::Debug::Level::Warning, "Missing"), 1);
    // Analytics and remote config are the two missing sixths: neither was started after the failed
    // check.
    EXPECT_EQ(TvkAnalyticsController::Instance()->CurrentStatus(), TvkControllerStatus::NotInitialized);
    EXPECT_EQ(TvkRemoteConfigController::Instance()->InitializationTrialCount(), 0);
}

TEST_F(SdkInitializationTest, FrozenGameTimeHoldsTheWindow) {
    engine::Time::SetFixedFrameTime(0.25f);
    // The check does not succeed, so two services stay away and the end can come only from the
    // window.
    dependencies->script.status = platform::DependencyStatus::Disabled;
    Frame();
    startup->Initialize();
    engine::Time::SetTimeScale(0.0f);
    // 1000 frames of 0.25 s would use up the window many times over if it ran on unscaled time.
    // After the thaw it still takes the full 28 frames.
    Frames(1000);
    EXPECT_EQ(completions, 0);
    engine::Time::SetTimeScale(1.0f);
    Frames(27);
    EXPECT_EQ(completions, 0);
    Frame();
    EXPECT_EQ(completions, 1);
}

TEST_F(SdkInitializationTest, LateReportIsCountedButDoesNotCompleteAgain) {
    appServices->script.fail = true;                   // purchases never start
    remoteConfig->defaultFetch = {platform::StandInRemoteConfigService::Outcome::Success, 400}; // 8 s
    remoteConfig->SetServerValues(std::map<std::string, std::string>{{"all_enemies_health_multiplier", "1.5"}});
    Frame();
    startup->Initialize();
    // 360 frames are 7.2 s: the window closed at 7 s, while the fetch answers at about 8 s.
    // Purchases and remote config are the two that have not reported.
    Frames(360);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(progress, Sixths(4));
    // This makes 420 frames or 8.4 s, so the late fetch is in and remote config counts as the
    // fifth report, with no second completion.
    Frames(60);
    EXPECT_EQ(progress, Sixths(5));
    EXPECT_EQ(completions, 1);
    // The late fetch is not activated: the run keeps the local value.
    auto* remote = TvkRemoteConfigController::Instance();
    EXPECT_EQ(remote->CurrentValuesState(), TvkRemoteConfigValuesState::UsingLocalValues);
    EXPECT_FLOAT_EQ(remote->TvkRemoteDataContainer().GetAllEnemiesHealthMultiplier(), 1.0f);
    EXPECT_TRUE(TvkLogged("remote adapter initialized with default values due to not being initialized in time."));
}

// Throws from the call itself and so returns no result at all, unlike the scripted failure, which
// arrives through the result.
class ThrowingApplicationServices : public platform::ApplicationServices {
public:
    platform::AsyncResult<platform::Done> InitializeAsync(const platform::InitializationOptions&) override {
        throw std::runtime_error("no project id");
    }
};

TEST_F(SdkInitializationTest, ApplicationServicesThatThrowLeavePurchasesUnstarted) {
    struct Case {
        const char* name;
        bool throwAtOnce;
    };
    for (Case c : {Case{"fails later", false}, Case{"throws at once", true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.throwAtOnce) {
            platform::ApplicationServices::SetCurrent(std::make_shared<ThrowingApplicationServices>());
        } else {
            appServices->script.fail = true;
            appServices->script.error = "no project id";
        }
        Frame();
        startup->Initialize();
        Frames(400);
        // Both ways of failing must lead to the same single log line and leave the other five
        // services to report as usual.
        EXPECT_EQ(TvkLogCount("application services initialization failed: no project id"), 1);
        EXPECT_EQ(purchases->starts, 0);
        EXPECT_EQ(progress, Sixths(5));
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(SdkInitializationTest, ApplicationServicesGetTheProductionEnvironment) {
    Frame();
    startup->Initialize();
    Frames(3);
    EXPECT_EQ(appServices->LastEnvironmentName(), "Production");
    EXPECT_EQ(purchases->starts, 1);
}

TEST_F(SdkInitializationTest, MissingControllersAreLoggedAndCountedAsNotStarted) {
    engine::Object::DestroyImmediate(TvkNotificationController::Instance()->gameObject());
    engine::Object::DestroyImmediate(TvkAdController::Instance()->gameObject());
    // The hook is cleared as well as the real controller destroyed, so the start-up finds no
    // advertisement service in either place.
    TvkSdkInitializationController::advertisementService = nullptr;
    Frame();
    startup->Initialize();
    Frames(400);
    EXPECT_EQ(EngineLogCount(engine::Debug::Level::Error, "TvkNotificationController is missing"), 1);
    EXPECT_EQ(EngineLogCount(engine::Debug::Level::Error, "TvkAdController is missing"), 1);
    // Review, analytics, remote config and purchases still report. Without the other two, the
    // completion comes from the window.
    EXPECT_EQ(progress, Sixths(4));
    EXPECT_EQ(completions, 1);
}

TEST_F(SdkInitializationTest, TheEndOfTheStartUpHandsOverToTheFirstScreenOnce) {
    std::vector<std::string> screens;
    // The loading panel that the host would have opened is showing.
    testsupport::CreateRecordingScreens(screens, {"GameLoadingPanel", "LevelLoadingPanel"})->OpenPanelWithName("GameLoadingPanel");
    // Opening the loading panel was recorded too, so the list is emptied to leave just the
    // hand-over.
    screens.clear();
    EverythingAnswersAtOnce();
    startup->Initialize();
    EXPECT_EQ(screens, (std::vector<std::string>{"close", "open LevelLoadingPanel"}));
    // The host's handler has unsubscribed itself; a second raise changes nothing.
    startup->SdkInitializationCompleted.Raise();
    EXPECT_EQ(screens.size(), 2u);
    // The test's own subscriber is still connected and counts the second raise, while the list of
    // screens stays at two entries.
    EXPECT_EQ(completions, 2);
}

TEST_F(SdkInitializationTest, StartingTwiceIsIgnored) {
    EverythingAnswersAtOnce();
    startup->Initialize();
    // A second run would start the ads again and add six more progress values, so the counts below
    // would be 2 and 12.
    startup->Initialize();
    EXPECT_EQ(ads->starts, 1);
    EXPECT_EQ(progress.size(), 6u);
    EXPECT_EQ(completions, 1);
}

} // namespace
