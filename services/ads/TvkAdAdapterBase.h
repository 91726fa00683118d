/*
 * Puts one interface between the game's advertisement controllers and a mediation service.
 * Commands go down through the virtual load, start and dispose methods, and results come back up
 * as events. A derived adapter implements the virtual methods and reports through the protected
 * setters and On... helpers. The status fields are private, so a derived adapter can change them
 * only through the setters, which raise the matching event.
 */
#pragma once

#include "engine/Event.h"
#include "services/ads/AdRevenueInformation.h"
#include "services/ads/AdStatus.h"

#include <string>

namespace varnok {

// What the game sees of an advertisement mediation service: one load status per type and
// plain events. Everything is raised on the main thread.
class TvkAdAdapterBase {
public:
    // Start information of a mediation service.
    struct SdkInitializeInformationBase {
        // Makes the type polymorphic, so an adapter that receives a base pointer can cast it to
        // its own kind of start information.
        virtual ~SdkInitializeInformationBase() = default;
        std::string NetworkSdkKey;
        std::string NetworkAppId;
    };

    // Lets a derived adapter be deleted through a pointer to this class.
    virtual ~TvkAdAdapterBase() = default;

    AdStatus BannerStatus() const { return _bannerStatus; }
    AdStatus InterstitialStatus() const { return _interstitialStatus; }
    AdStatus RewardedStatus() const { return _rewardedStatus; }

    engine::Event<AdStatus> BannerStatusChanged;
    engine::Event<AdStatus> InterstitialStatusChanged;
    engine::Event<AdStatus> RewardedStatusChanged;

    // TvkAdController waits for this event before it hands the adapter to its banner, interstitial
    // and rewarded controllers.
    engine::Event<> Initialized;
    engine::Event<> BannerLoaded;
    engine::Event<> BannerStarted;
    engine::Event<> BannerFinished;
    engine::Event<> InterstitialLoaded;
    engine::Event<> InterstitialStarted;
    engine::Event<> InterstitialFinished;
    engine::Event<> RewardedAdLoaded;
    engine::Event<> RewardedAdStarted;
    engine::Event<> RewardedAdFinished;
    // Separate from RewardedAdFinished, so the end of an advertisement does not by itself tell a
    // listener that the reward was earned.
    engine::Event<> RewardedAdRewardEarned;
    engine::Event<> RewardedAdNotReadyToShow;
    engine::Event<bool> BannerToggled;
    // The text is passed by reference; a listener that needs it after its handler returns has to
    // copy it.
    engine::Event<const std::string&> InterstitialFailedToLoad;
    engine::Event<const std::string&> RewardedAdFailedToLoad;
    engine::Event<const AdRevenueInformation&> AdRevenueCollected;

    // The counts start at 0 and can only be read from outside; the fields are protected, so
    // changing them is left to derived adapters.
    int NumberOfBannerAdsWithRevenuePaid() const { return _numberOfBannerAdsWithRevenuePaid; }
    int NumberOfInterstitialAdsWithRevenuePaid() const { return _numberOfInterstitialAdsWithRevenuePaid; }
    int NumberOfRewardedAdsWithRevenuePaid() const { return _numberOfRewardedAdsWithRevenuePaid; }

    virtual std::string AdapterSdkKey() const = 0;
    // Sets every status to NotInitialized, then subscribes to the service.
    virtual void Initialize(const SdkInitializeInformationBase* info);
    virtual void SubscribeToSdk() = 0;
    virtual void LoadRewarded() = 0;
    virtual void StartRewarded() = 0;
    virtual void DisposeRewardedAds() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void StartInterstitial() = 0;
    virtual void DisposeInterstitials() = 0;
    virtual void LoadBanner() = 0;
    virtual void StartBanner() = 0;
    virtual void DisposeBanners() = 0;
    // Tells the banner's listeners, then shows or hides the banner.
    void ToggleBanners(bool enabled);
    virtual void ShowAdsDebugger() = 0;

protected:
    // ToggleBanners calls this after raising BannerToggled, so listeners have heard of the switch
    // before the banner is shown. The same order holds for HideBanner.
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;

    void SetBannerStatus(AdStatus status);
    void SetInterstitialStatus(AdStatus status);
    void SetRewardedStatus(AdStatus status);

    // A derived adapter calls this once its service is ready; until then TvkAdController stays in
    // the NotInitialized mode.
    void TriggerAdapterInitializationCompletionEvent() { Initialized.Raise(); }
    void OnBannerLoaded() { BannerLoaded.Raise(); }
    void OnBannerToggled(bool enabled) { BannerToggled.Raise(enabled); }
    void OnInterstitialLoaded() { InterstitialLoaded.Raise(); }
    void OnInterstitialStarted() { InterstitialStarted.Raise(); }
    void OnInterstitialFinished() { InterstitialFinished.Raise(); }
    void OnInterstitialFailedToLoad(const std::string& error) { InterstitialFailedToLoad.Raise(error); }
    void OnRewardedLoaded() { RewardedAdLoaded.Raise(); }
    void OnRewardedStarted() { RewardedAdStarted.Raise(); }
    void OnRewardedAdFinished() { RewardedAdFinished.Raise(); }
    void OnRewardedFailedToLoad(const std::string& error) { RewardedAdFailedToLoad.Raise(error); }
    void OnRewardAdRewardEarned() { RewardedAdRewardEarned.Raise(); }
    void OnRewardedAdNotReadyToShow() { RewardedAdNotReadyToShow.Raise(); }
    void OnAdRevenueCollected(const AdRevenueInformation& info) { AdRevenueCollected.Raise(info); }

    int _numberOfBannerAdsWithRevenuePaid = 0;
    int _numberOfInterstitialAdsWithRevenuePaid = 0;
    int _numberOfRewardedAdsWithRevenuePaid = 0;

private:
    AdStatus _bannerStatus = AdStatus::NotInitialized;
    AdStatus _interstitialStatus = AdStatus::NotInitialized;
    AdStatus _rewardedStatus = AdStatus::NotInitialized;
};

} // namespace varnok
