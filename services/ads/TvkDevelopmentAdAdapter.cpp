/*
 * Answers the game's advertisement requests without a service behind it. Nearly all requests only
 * write a log line: no load changes a status or raises a loaded event here, and a started
 * interstitial reports neither start nor finish. The exceptions are the completion of Initialize()
 * and the result of a rewarded show, both of which are reported before the call returns.
 */
#include "services/ads/TvkDevelopmentAdAdapter.h"

#include "core/logger/TvkLogger.h"

namespace varnok {

void TvkDevelopmentAdAdapter::Initialize(const SdkInitializeInformationBase* info) {
    TvkAdAdapterBase::Initialize(info);
    TvkLogger::Log("TvkDevelopmentAdAdapter initialized");
    // Raised inside the call, so whoever waits for completion must have subscribed before
    // Initialize().
    TriggerAdapterInitializationCompletionEvent();
}

void TvkDevelopmentAdAdapter::SubscribeToSdk() { TvkLogger::Log("Subscribing development ad adapter Sdk"); }
void TvkDevelopmentAdAdapter::InitializeBannerAds() { TvkLogger::Log("Initializing banner ads"); }
void TvkDevelopmentAdAdapter::LoadBanner() { TvkLogger::Log("Loading banner"); }
void TvkDevelopmentAdAdapter::StartBanner() { TvkLogger::Log("Starting banner"); }
void TvkDevelopmentAdAdapter::ShowBanner() { TvkLogger::Log("Show banner"); }
void TvkDevelopmentAdAdapter::HideBanner() { TvkLogger::Log("Hide banner"); }
void TvkDevelopmentAdAdapter::ShowAdsDebugger() { TvkLogger::Log("Showing ads debugger"); }
void TvkDevelopmentAdAdapter::DisposeBanners() { TvkLogger::Log("Disposing banner"); }
void TvkDevelopmentAdAdapter::InitializeInterstitialAds() { TvkLogger::Log("Initializing interstitial ads"); }
void TvkDevelopmentAdAdapter::LoadInterstitial() { TvkLogger::Log("Loading interstitial ad"); }
void TvkDevelopmentAdAdapter::StartInterstitial() { TvkLogger::Log("Starting interstitial ad"); }
void TvkDevelopmentAdAdapter::DisposeInterstitials() { TvkLogger::Log("Disposing interstitial ad"); }
void TvkDevelopmentAdAdapter::InitializeRewardedAds() { TvkLogger::Log("Initializing rewarded ads"); }
void TvkDevelopmentAdAdapter::LoadRewarded() { TvkLogger::Log("Loading rewarded ad"); }
void TvkDevelopmentAdAdapter::DisposeRewardedAds() { TvkLogger::Log("Disposing rewarded ad"); }

void TvkDevelopmentAdAdapter::StartRewarded() {
    TvkLogger::Log("Starting rewarded ad");
    // The mode is read on each show, and the request is answered at once, with no started event in
    // between.
    if (EditorSimulationMode == TvkAdRewardedControllerEditorSimulationMode::RewardedWatched) {
        OnRewardAdRewardEarned();
    } else {
        OnRewardedAdFinished();
    }
}

} // namespace varnok
