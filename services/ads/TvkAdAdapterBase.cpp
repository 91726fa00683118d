/*
 * Keeps the three load statuses and announces them, and turns one banner switch into an event
 * followed by the derived adapter's show or hide.
 */
#include "services/ads/TvkAdAdapterBase.h"

namespace varnok {

void TvkAdAdapterBase::Initialize(const SdkInitializeInformationBase*) {
    SetBannerStatus(AdStatus::NotInitialized);
    SetInterstitialStatus(AdStatus::NotInitialized);
    SetRewardedStatus(AdStatus::NotInitialized);
    // Comes last, so that a status set while subscribing is not overwritten by the resets above.
    SubscribeToSdk();
}

void TvkAdAdapterBase::ToggleBanners(bool enabled) {
    OnBannerToggled(enabled);
    if (enabled) {
        ShowBanner();
    } else {
        HideBanner();
    }
}

void TvkAdAdapterBase::SetBannerStatus(AdStatus status) {
    // Stored before the event is raised, so a listener that reads BannerStatus() already gets the
    // new value. Setting the same status again raises the event again.
    _bannerStatus = status;
    BannerStatusChanged.Raise(status);
}

void TvkAdAdapterBase::SetInterstitialStatus(AdStatus status) {
    _interstitialStatus = status;
    InterstitialStatusChanged.Raise(status);
}

void TvkAdAdapterBase::SetRewardedStatus(AdStatus status) {
    _rewardedStatus = status;
    RewardedStatusChanged.Raise(status);
}

} // namespace varnok
