/*
 * Routes events between the purchase, advertisement and analytics services. The constructor
 * subscribes to the controllers, each handler turns one event into a call on another service, and
 * TearDown ends the subscriptions. The purchase handler depends on the store's fetched product
 * list, because the no-ads setting is read from there.
 */
#include "services/mediation/TvkThirdPartyPackageMediator.h"

#include "core/logger/TvkLogger.h"
#include "services/ads/TvkAdController.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/TvkAnalyticsController.h"
#include "services/inapppurchase/TvkInAppPurchaseController.h"

#include <fmt/format.h>

namespace varnok {

TvkThirdPartyPackageMediator::TvkThirdPartyPackageMediator() {
    // A controller that is missing now is logged and not tried again later, so both must exist
    // before this object is made.
    if (TvkInAppPurchaseController* purchases = TvkInAppPurchaseController::Instance()) {
        _purchaseEnded = purchases->PurchaseProcessEnded.Subscribe(
            [this](const TvkInAppPurchaseProductId* id, bool ok) { OnInAppPurchaseProcessEnded(id, ok); });
    } else {
        TvkLogger::LogError("There is no purchase controller to connect the advertisements to.");
    }
    if (TvkAdController* ads = TvkAdController::Instance()) {
        // These handlers capture this object, so the connections must not outlive it.
        _adConnections += ads->AdRevenueCollected.Subscribe([this](const AdRevenueInformation& i) { OnAdRevenueCollected(i); });
        _adConnections += ads->AdStarted.Subscribe([this](SupportedAdTypes t, const std::string& r) { OnAdStarted(t, r); });
        _adConnections += ads->InterstitialAdController().AdLoadFailed.Subscribe(
            [this](const std::string& e) { OnInterstitialAdLoadFailed(e); });
        _adConnections += ads->RewardedAdController().AdLoadFailed.Subscribe(
            [this](const std::string& e) { OnRewardedAdLoadFailed(e); });
    } else {
        TvkLogger::LogError("There is no advertisement controller to connect to analytics.");
    }
}

// Also covers an owner that never called TearDown itself.
TvkThirdPartyPackageMediator::~TvkThirdPartyPackageMediator() { TearDown(); }

void TvkThirdPartyPackageMediator::TearDown() {
    // A connection whose controller is gone is already harmless.
    _purchaseEnded.Disconnect();
    _adConnections.DisconnectAll();
}

void TvkThirdPartyPackageMediator::OnInAppPurchaseProcessEnded(const TvkInAppPurchaseProductId* productId, bool isSuccessful) {
    // The id is null for a product the game does not define; the log then shows an empty name.
    const std::string name = productId ? productId->ToString() : std::string();
    TvkLogger::Log(fmt::format("Trying to log the purchase process. The result is {0} for product: {1}",
                               isSuccessful ? "True" : "False", name));
    TvkInAppPurchaseController* purchases = TvkInAppPurchaseController::Instance();
    // A null id or a missing controller gives no information, and so ends in the same error as a
    // product the store did not list.
    const TvkInAppPurchaseProductInformation* info =
        (productId && purchases) ? purchases->FindProductInformation(productId) : nullptr;
    if (!info) {
        TvkLogger::LogError("Inconsistency in TvkIAP products: Trying to process a product which does not exist in the fetched products list!");
        return;
    }
    TvkLogger::Log(fmt::format("Product {0} is available among the fetched product.", name));
    // The lookup comes before this check, so a failed purchase of an unlisted product is logged as
    // an inconsistency too.
    if (!isSuccessful) return;
    TvkLogger::Log(fmt::format("Purchase for product: {0} is successful.", name));
    if (info->CustomProductSettings.IsNoAds) {
        TvkLogger::Log(fmt::format("Product {0} is marked as a no ads product. Disabling ads.", name));
        // The controller is looked up again at the time of purchase instead of being kept from the
        // constructor, so no pointer can go stale.
        if (TvkAdController* ads = TvkAdController::Instance()) ads->OnNoAdsPurchased();
    }
}

void TvkThirdPartyPackageMediator::OnAdRevenueCollected(const AdRevenueInformation& information) {
    // Analytics is looked up for each event, so it may start after this object; revenue reported
    // before then is dropped.
    if (TvkAnalyticsController* analytics = TvkAnalyticsController::Instance()) analytics->SendAdRevenueEvent(information);
}

void TvkThirdPartyPackageMediator::OnAdStarted(SupportedAdTypes adType, const std::string& reason) {
    if (TvkAnalyticsController* analytics = TvkAnalyticsController::Instance()) analytics->SendAdImpressionEvent(adType, reason);
}

void TvkThirdPartyPackageMediator::OnInterstitialAdLoadFailed(const std::string& errorMessage) {
    AnalyticsEvents::Send(AnalyticsEvents::InterstitialLoadFailed(errorMessage));
}

void TvkThirdPartyPackageMediator::OnRewardedAdLoadFailed(const std::string& errorMessage) {
    AnalyticsEvents::Send(AnalyticsEvents::RewardedLoadFailed(errorMessage));
}

} // namespace varnok
