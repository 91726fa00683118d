// The launch as the game runs it: the start-up reaches the game's own advertisement and
// purchase controllers, and both report within the window.
#include "ServiceTestSupport.h"

#include "platform/StandInAdMediation.h"
#include "platform/StandInStore.h"
#include "services/ads/TvkAdController.h"
#include "services/inapppurchase/TvkInAppPurchaseController.h"

namespace {

using varnok::TvkAdController;
using varnok::TvkInAppPurchaseController;

class StartupWithAdsAndStoreTest : public servicetest::ServiceTest {
protected:
    // The base set-up runs first, then the ad and store slots it leaves alone are filled. The
    // inherited TearDown empties them again. A delay of 0.5 s is 25 frames at 0.02 s.
    void SetUp() override {
        ServiceTest::SetUp();
        UseShippedAdsAndStore(0.5f, 0.5f);
    }
};

TEST_F(StartupWithAdsAndStoreTest, AllSixServicesReportAndTheAdsAndTheStoreAreReady) {
    varnok::TvkSdkInitializationController* startup = Boot();
    ASSERT_NE(startup, nullptr);
    ASSERT_NE(TvkAdController::Instance(), nullptr);
    ASSERT_NE(TvkInAppPurchaseController::Instance(), nullptr);
    std::vector<float> progress;
    int completions = 0;
    // Subscribed before Initialize, so that no early report is missed. The callbacks hold
    // references to locals and no frame runs after the test body returns to it.
    startup->InitializationPercentageUpdated.Subscribe([&](float p) { progress.push_back(p); });
    startup->SdkInitializationCompleted.Subscribe([&] { ++completions; });
    Frame();
    startup->Initialize();
    Frames(100); // 2 s: well inside the 7 s window
    EXPECT_EQ(completions, 1);
    // One progress report is expected per service. The size is asserted, not just expected,
    // because back() on an empty vector is undefined.
    ASSERT_EQ(progress.size(), 6u);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(TvkLogged("Sdk Initialization: TvkAdController initialized at"));
    EXPECT_TRUE(TvkLogged("Sdk Initialization: TvkInAppPurchaseController initialized at"));
    EXPECT_TRUE(TvkLogged("Sdk Initialization: Initialization process ended with sdks managed to initialize: true"));
    EXPECT_EQ(TvkAdController::Instance()->CurrentAdControllerMode(), varnok::AdControllerMode::AdsFullOpen);
    EXPECT_TRUE(TvkInAppPurchaseController::Instance()->Isinitialized());
    EXPECT_EQ(mediation->Configuration().androidAppId, "vk-and-app-5c21e9");
}

TEST_F(StartupWithAdsAndStoreTest, AStoreThatCannotStartLeavesTheStartUpToItsWindow) {
    // Far more failures than the attempts that fit into this test, so the store never comes up.
    store->script.failInitializations = 100;
    varnok::TvkSdkInitializationController* startup = Boot();
    int completions = 0;
    startup->SdkInitializationCompleted.Subscribe([&] { ++completions; });
    Frame();
    startup->Initialize();
    // 340 frames are 6.8 s, just short of the 7 s window, so completion must still be pending; 20
    // more bring it to 7.2 s.
    Frames(340);
    EXPECT_EQ(completions, 0);
    Frames(20); // past 7 s of frame time
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(TvkLogged("Sdk Initialization: Initialization process ended with sdks managed to initialize: false"));
    EXPECT_FALSE(TvkInAppPurchaseController::Instance()->Isinitialized());
    // A first attempt and one retry about 5 s later both fit into 7.2 s, hence at least two
    // requests.
    EXPECT_GE(store->InitializeRequests(), 2) << "the store is tried again every 5 s";
}

} // namespace
