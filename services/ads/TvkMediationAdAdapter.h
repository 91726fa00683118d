#pragma once

#include "platform/AdMediationService.h"
#include "services/ads/TvkAdAdapterBase.h"
#include "services/ads/TvkMediationSdkInitializeInformation.h"

#include <functional>
#include <memory>
#include <optional>

namespace varnok {

// The adapter over the advertisement mediation service. Every callback of the service is
// handled on the main thread; failed interstitial and rewarded loads are tried again after
// a second, for as long as they fail.
class TvkMediationAdAdapter : public TvkAdAdapterBase {
public:
    // Null: the service in use (platform::AdMediationService::Current()).
    explicit TvkMediationAdAdapter(std::shared_ptr<platform::AdMediationService> service = nullptr);
    ~TvkMediationAdAdapter() override;

    static constexpr const char* SdkKey = "MediationSdk";
    static constexpr double LoadRetryDelaySeconds = 1.0;

    std::string AdapterSdkKey() const override { return SdkKey; }
    void Initialize(const SdkInitializeInformationBase* info) override;
    void SubscribeToSdk() override {}
    void LoadRewarded() override;
    void StartRewarded() override;
    void DisposeRewardedAds() override;
    void LoadInterstitial() override;
    void StartInterstitial() override;
    void DisposeInterstitials() override;
    void LoadBanner() override;
    void StartBanner() override;
    void DisposeBanners() override;
    void ShowAdsDebugger() override {}

    void ShowBanner() override;
    void HideBanner() override;
    void InitializeBannerAds();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();

    // The configuration the service was started with (tests, the debug options).
    static platform::MediationConfiguration BuildConfiguration(const TvkMediationSdkInitializeInformation& info);

private:
    void OnAdapterInitialized(bool success, const std::string& message);
    std::weak_ptr<int> Alive() const { return _alive; }
    void CollectRevenue(SupportedAdTypes type, const platform::ImpressionData& impression);
    void OnInterstitialLoadFailed(const std::string& error);
    void OnRewardedLoadFailed(const std::string& error);

    std::shared_ptr<platform::AdMediationService> _service;
    std::optional<TvkMediationSdkInitializeInformation> _sdkInitializeInformation;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace varnok
