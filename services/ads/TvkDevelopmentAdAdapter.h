/*
 * Fulfils the adapter interface locally, so the controllers can run unchanged with no
 * advertisement service; the only adjustable behaviour is how a rewarded show ends.
 */
#pragma once

#include "services/ads/TvkAdAdapterBase.h"
#include "services/ads/TvkAdRewardedControllerEditorSimulationMode.h"

namespace varnok {

// An adapter without a service: it logs each request and simulates rewarded results.
class TvkDevelopmentAdAdapter : public TvkAdAdapterBase {
public:
    // Takes effect from the next StartRewarded(), so it can be changed between two shows.
    TvkAdRewardedControllerEditorSimulationMode EditorSimulationMode = TvkAdRewardedControllerEditorSimulationMode::RewardedWatched;

    std::string AdapterSdkKey() const override { return "Development"; }
    void Initialize(const SdkInitializeInformationBase* info) override;
    void SubscribeToSdk() override;
    void LoadRewarded() override;
    void StartRewarded() override;
    void DisposeRewardedAds() override;
    void LoadInterstitial() override;
    void StartInterstitial() override;
    void DisposeInterstitials() override;
    void LoadBanner() override;
    void StartBanner() override;
    void DisposeBanners() override;
    void ShowAdsDebugger() override;

    // Not called by Initialize() here, in contrast to the mediation adapter; these three only log.
    void InitializeBannerAds();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void ShowBanner() override;
    void HideBanner() override;
};

} // namespace varnok
