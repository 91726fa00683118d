/*
 * Passes advertisement events on to the game from the layers beneath it. A started ad climbs from
 * the adapter to its type controller, and the handlers here raise it again as AdStarted with the
 * type and, for rewarded videos, the reason. Revenue skips the type controllers and is raised
 * unchanged as AdRevenueCollected. The current mode starts as NotInitialized, while the default
 * mode is only a stored setting. Members are destroyed in reverse order of declaration, so the
 * connections go first, then the type controllers, and after them the adapter they point to.
 */
#pragma once

#include "core/utils/SingletonComponent.h"
#include "engine/Event.h"
#include "services/ads/AdControllerMode.h"
#include "services/ads/AdRevenueInformation.h"
#include "services/ads/SupportedAdTypes.h"
#include "services/ads/TvkAdAdapterBase.h"
#include "services/ads/TvkAdBannerController.h"
#include "services/ads/TvkAdInterstitialController.h"
#include "services/ads/TvkAdRewardedController.h"
#include "services/ads/TvkMediationSdkInitializeInformation.h"

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace varnok {

// The game's one entry to advertisements: owns the adapter and the three type controllers,
// decides which types are switched on, keeps the no-ads purchase across runs and checks
// every start request.
class TvkAdController : public SingletonDDOL<TvkAdController> {
public:
    // Stored purchases are found by this exact text; a changed value would leave the flags of
    // existing players unread.
    static constexpr const char* _isNoAdsPurchasedPrefKey = "tvk_is_no_ads_purchased";
    // Scene data of the controller: default mode, type controller records, mediation ids.
    static constexpr const char* EditorDataResource = "services/TvkAdController";

    engine::Event<const std::string&> Initialized;
    engine::Event<const AdRevenueInformation&> AdRevenueCollected;
    engine::Event<SupportedAdTypes, const std::string&> AdStarted;
    engine::Event<> NoAdsPurchased;

    // These three return references into the singleton: the same objects before and after
    // Initialize(), valid only as long as it lives.
    TvkAdBannerController& BannerAdController() { return _bannerAdController; }
    TvkAdInterstitialController& InterstitialAdController() { return _interstitialAdController; }
    TvkAdRewardedController& RewardedAdController() { return _rewardedAdController; }
    AdControllerMode CurrentAdControllerMode() const { return _currentAdControllerMode; }
    bool IsNoAdsPurchased() const;
    // Null while no adapter has been created. The controller keeps ownership, so callers must
    // neither delete the pointer nor keep it longer than the controller.
    TvkAdAdapterBase* AdAdapter() const { return _adAdapter.get(); }

    // Called once by the service start-up.
    void Initialize(std::function<void()> doAfterInitialized);
    void StartInterstitialAd();
    void StartRewardedAd(const std::string& reason);
    void ToggleBanner(bool isEnabled);
    void OnNoAdsPurchased();
    void OpenAdsDebugger();
    void ApplyCustomOperations() {}

    // Reads the scene data; throws engine::ResourceError naming the source and the member.
    void LoadEditorData(const nlohmann::ordered_json& json, const std::string& source);
    AdControllerMode DefaultAdMode() const { return _defaultAdMode; }
    // Changes only the stored default; _currentAdControllerMode is left as it is.
    void SetDefaultAdMode(AdControllerMode mode) { _defaultAdMode = mode; }
    const TvkMediationSdkInitializeInformation& AdapterInitializationInfo() const { return _adapterInitializationInfo; }

protected:
    void OnDestroy() override;

private:
    void OnAdapterInitialized();
    void OnAdRevenueCollected(const AdRevenueInformation& info) { AdRevenueCollected.Raise(info); }
    void OnInterstitialAdStarted() { AdStarted.Raise(SupportedAdTypes::Interstitial, ""); }
    // The reason is read when the video starts, since the rewarded controller resets it before it
    // raises AdFinished. Handlers receive a reference to that controller's own string and must
    // copy it to keep it.
    void OnRewardedAdStarted() { AdStarted.Raise(SupportedAdTypes::Rewarded, _rewardedAdController.CurrentAdReason()); }
    void OnRewardedAdFinished() {}
    void SwitchToNewMode(AdControllerMode mode);
    void SwitchAdControllers(bool banner, bool interstitial, bool rewarded);
    bool CheckInitializationStatus() const;
    bool CheckAdTypeControllerStatus(const TvkAdTypeControllerBase& typeController) const;

    // Declared before the type controllers, which hold subscriptions to it.
    std::unique_ptr<TvkAdAdapterBase> _adAdapter;
    TvkAdBannerController _bannerAdController;
    TvkAdInterstitialController _interstitialAdController;
    TvkAdRewardedController _rewardedAdController;

    TvkAdBannerControllerInitializationData _bannerAdControllerInitializationData;
    TvkAdInterstitialControllerInitializationData _interstitialAdControllerInitializationData;
    TvkAdRewardedControllerInitializationData _rewardedAdControllerInitializationData;
    TvkMediationSdkInitializeInformation _adapterInitializationInfo;
    AdControllerMode _defaultAdMode = AdControllerMode::AdsFullOpen;
    SupportedSDKs _selectedSdk = SupportedSDKs::MediationSdk;

    std::map<AdControllerMode, std::function<void()>> _adModeInitActions;
    std::function<void()> _doAfterInitialized;
    AdControllerMode _currentAdControllerMode = AdControllerMode::NotInitialized;

    engine::ScopedConnection _adapterInitializedConnection;
    engine::ScopedConnection _adapterRevenueConnection;
    engine::ConnectionList _typeControllerConnections;
};

} // namespace varnok
