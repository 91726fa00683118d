#pragma once

#include "engine/Event.h"
#include "services/ads/AdRevenueInformation.h"
#include "services/ads/SupportedAdTypes.h"

#include <string>

namespace varnok {

class TvkInAppPurchaseProductId;
class TvkAdController;
class TvkInAppPurchaseController;

// Connects the outside services without them knowing each other: a bought no-ads product
// turns the advertisements off, and advertisement revenue, starts and load failures become
// analytics events. Made once at start-up, before any game system, and kept for the run.
class TvkThirdPartyPackageMediator {
public:
    // Subscribes to the purchase and advertisement controllers that exist now.
    TvkThirdPartyPackageMediator();
    ~TvkThirdPartyPackageMediator();
    TvkThirdPartyPackageMediator(const TvkThirdPartyPackageMediator&) = delete;
    TvkThirdPartyPackageMediator& operator=(const TvkThirdPartyPackageMediator&) = delete;

    // Undoes the subscriptions of the controllers that still exist.
    void TearDown();

    void OnInAppPurchaseProcessEnded(const TvkInAppPurchaseProductId* productId, bool isSuccessful);
    void OnAdRevenueCollected(const AdRevenueInformation& information);
    void OnAdStarted(SupportedAdTypes adType, const std::string& reason);
    void OnInterstitialAdLoadFailed(const std::string& errorMessage);
    void OnRewardedAdLoadFailed(const std::string& errorMessage);

private:
    engine::Connection _purchaseEnded;
    engine::ConnectionList _adConnections;
};

} // namespace varnok
