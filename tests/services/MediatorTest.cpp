#include "platform/StandInAdMediation.h"
#include "platform/AdOverlayPresenter.h"
#include "services/ads/TvkAdController.h"
#include "services/analytics/TvkAnalyticsController.h"
#include "services/mediation/TvkThirdPartyPackageMediator.h"
#include "engine/Resources.h"
#include "StoreFixture.h"

#include <algorithm>

namespace mediatortest {

using varnok::AdControllerMode;
using varnok::TvkAdController;
using varnok::TvkThirdPartyPackageMediator;

// A started store and a started advertisement controller, as after the service start-up.
class MediatorTest : public storetest::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // Every load is filled, so chance plays no part. At 0.02 s a frame, the 20 frames below
        // last 0.4 s, enough for 0.1 s of initializing and 0.1 s of loading.
        platform::StandInAdMediation::Script script;
        script.initializeDelaySeconds = 0.1f;
        script.loadDelaySeconds = 0.1f;
        script.fillRate = 1.0;
        ads = std::make_shared<platform::StandInAdMediation>(script);
        platform::AdMediationService::SetCurrent(ads);
        adPresenter = std::make_shared<platform::ScriptedAdPresenter>();
        platform::AdOverlayPresenter::SetCurrent(adPresenter);
        adController = engine::Object::Create("TvkAdController")->AddComponent<TvkAdController>();
        adController->LoadEditorData(engine::Resources::LoadJson(TvkAdController::EditorDataResource), "TvkAdController.json");
        adController->Initialize(nullptr);
        iap = StartedController();
        Frames(20);
        // The ads must be fully open before the mediator exists; otherwise the tests that expect
        // an unchanged mode would prove nothing.
        ASSERT_EQ(adController->CurrentAdControllerMode(), AdControllerMode::AdsFullOpen);
        mediator = std::make_unique<TvkThirdPartyPackageMediator>();
        // A listener subscribed after the mediator, as the shop is, sees the mode it left.
        shopListener = iap->PurchaseProcessEnded.Subscribe([this](const varnok::TvkInAppPurchaseProductId*, bool) {
            modeSeenByShop = adController->CurrentAdControllerMode();
        });
    }
    void TearDown() override {
        // The listener's callback uses this fixture and the mediator listens to the controllers,
        // so both are released before the base class takes the rest down.
        shopListener.Disconnect();
        mediator.reset();
        platform::AdMediationService::SetCurrent(nullptr);
        platform::AdOverlayPresenter::SetCurrent(nullptr);
        StoreFixture::TearDown();
    }
    // The ten frames give the confirmation and the store time to answer. A failed ASSERT leaves
    // only this helper, and the calling test goes on.
    void Buy(const varnok::TvkInAppPurchaseProductId& id) {
        std::string error;
        ASSERT_TRUE(iap->TryPurchaseProduct(id, error)) << error;
        Frames(10);
    }
    bool Logged(const std::string& text) const {
        return std::any_of(log.gameLines.begin(), log.gameLines.end(), [&](auto& l) { return l.find(text) != std::string::npos; });
    }

    std::shared_ptr<platform::StandInAdMediation> ads;
    std::shared_ptr<platform::ScriptedAdPresenter> adPresenter;
    TvkAdController* adController = nullptr;
    varnok::TvkInAppPurchaseController* iap = nullptr;
    std::unique_ptr<TvkThirdPartyPackageMediator> mediator;
    engine::Connection shopListener;
    // Empty until a purchase has ended, which lets a test tell a listener that was never called
    // from one that saw a mode.
    std::optional<AdControllerMode> modeSeenByShop;
};

TEST_F(MediatorTest, ANoAdsProductSwitchesTheAdsOffBeforeTheShopHearsOfIt) {
    Buy(varnok::TvkInAppPurchaseProductId::StarterPack);
    EXPECT_EQ(adController->CurrentAdControllerMode(), AdControllerMode::NoAdsIsPurchased);
    ASSERT_TRUE(modeSeenByShop.has_value());
    EXPECT_EQ(*modeSeenByShop, AdControllerMode::NoAdsIsPurchased);
    EXPECT_TRUE(adController->IsNoAdsPurchased());
    EXPECT_TRUE(Logged("Product starter_pack is marked as a no ads product. Disabling ads."));
}

TEST_F(MediatorTest, OtherProductsAndFailedPurchasesLeaveTheAdsAlone) {
    Buy(varnok::TvkInAppPurchaseProductId::GemPack1);
    EXPECT_EQ(adController->CurrentAdControllerMode(), AdControllerMode::AdsFullOpen);
    EXPECT_TRUE(Logged("Purchase for product: gem_pack_1 is successful."));

    // The gem pack's purchase has just logged "is successful", which the last check requires to be
    // absent, so the log is emptied first.
    log.Clear();
    presenter->buy = false; // the player cancels
    std::string error;
    ASSERT_TRUE(iap->TryPurchaseProduct(varnok::TvkInAppPurchaseProductId::StarterPack, error)) << error;
    Frames(10);
    EXPECT_EQ(adController->CurrentAdControllerMode(), AdControllerMode::AdsFullOpen);
    EXPECT_TRUE(Logged("Trying to log the purchase process. The result is False for product: starter_pack"));
    EXPECT_TRUE(Logged("Product starter_pack is available among the fetched product."));
    EXPECT_FALSE(Logged("is successful"));
}

TEST_F(MediatorTest, AProductTheStoreNeverListedIsReportedAsAnInconsistency) {
    // A null id with a true result is what the purchase controller reports for a product the game
    // does not define. The mediator must log it without reading the id.
    mediator->OnInAppPurchaseProcessEnded(nullptr, true);
    EXPECT_TRUE(Logged("Inconsistency in TvkIAP products: Trying to process a product which does not exist in the fetched products list!"));
    EXPECT_EQ(adController->CurrentAdControllerMode(), AdControllerMode::AdsFullOpen);
}

TEST_F(MediatorTest, AdLoadFailuresRevenueAndStartsAreHandedToAnalytics) {
    // An analytics controller that has not started refuses each report with its own line,
    // which shows that every one of them reached it.
    engine::Object::Create("TvkAnalyticsController")->AddComponent<varnok::TvkAnalyticsController>();
    const std::string refusal = "<color=red>TvkAnalyticsController not initialized yet.</color>";
    // Counts lines equal to the refusal, one for each report that arrived: the two load failures
    // make 2, and the revenue and the ad start bring it to 4.
    auto refusals = [&] { return std::count(log.gameLines.begin(), log.gameLines.end(), refusal); };
    log.Clear();
    adController->InterstitialAdController().AdLoadFailed.Raise("no fill");
    adController->RewardedAdController().AdLoadFailed.Raise("timeout");
    EXPECT_EQ(refusals(), 2);
    adController->AdRevenueCollected.Raise(varnok::AdRevenueInformation("MediationSdk", varnok::SupportedAdTypes::Interstitial, 0.002, "TestNetwork", "N/A", "USD"));
    adController->AdStarted.Raise(varnok::SupportedAdTypes::Rewarded, "Revive");
    EXPECT_EQ(refusals(), 4);

    // The analytics controller is still there to refuse reports, so a count of 0 shows that the
    // mediator no longer listens. The fixture destroys the mediator afterwards, so destruction has
    // to work after an explicit TearDown too.
    mediator->TearDown();
    log.Clear();
    adController->InterstitialAdController().AdLoadFailed.Raise("no fill");
    EXPECT_EQ(refusals(), 0);
}

} // namespace mediatortest
