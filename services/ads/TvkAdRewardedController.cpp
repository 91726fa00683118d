/*
 * Carries a rewarded request from the game to the adapter and its outcome back. StartAd() keeps
 * the reason, announces the request and asks the adapter, whose events then return through the
 * subscriptions made in SubscribeToAdapter(). These must be in place before a show, because an
 * adapter may answer inside StartRewarded() itself. The reason stays until the video finishes.
 */
#include "services/ads/TvkAdRewardedController.h"

namespace varnok {

void TvkAdRewardedController::Initialize(TvkAdAdapterBase* adapter, const TvkAdRewardedControllerInitializationData& data) {
    TvkAdTypeControllerBase::Initialize(adapter);
    _tvkAdRewardedControllerInitializationData = data;
}

AdStatus TvkAdRewardedController::CurrentAdStatus() const {
    return _adAdapter ? _adAdapter->RewardedStatus() : AdStatus::NotInitialized;
}

void TvkAdRewardedController::LoadAd() {
    if (_adAdapter) _adAdapter->LoadRewarded();
}

void TvkAdRewardedController::StartAd(const std::string& adReason) {
    // Stored before the event, so handlers of RewardedAdRequested can already read
    // CurrentAdReason().
    _currentAdReason = adReason;
    RewardedAdRequested.Raise(adReason);
    if (_adAdapter) {
        _adAdapter->StartRewarded();
    } else {
        // Nothing can show it; the waiting button must still hear an outcome.
        OnRewardedAdNotReadyToShow();
    }
}

void TvkAdRewardedController::DisposeController() {
    if (_adAdapter) _adAdapter->DisposeRewardedAds();
}

void TvkAdRewardedController::SubscribeToAdapter() {
    if (!_adAdapter) return;
    _adapterConnections += _adAdapter->RewardedAdLoaded.Subscribe([this] { OnAdLoaded(); });
    _adapterConnections += _adAdapter->RewardedAdStarted.Subscribe([this] { OnAdStarted(); });
    _adapterConnections += _adAdapter->RewardedAdFailedToLoad.Subscribe([this](const std::string& e) { OnAdLoadFailed(e); });
    _adapterConnections += _adAdapter->RewardedAdFinished.Subscribe([this] { OnAdFinished(); });
    _adapterConnections += _adAdapter->RewardedStatusChanged.Subscribe([this](AdStatus s) { OnAdStatusChanged(s); });
    _adapterConnections += _adAdapter->RewardedAdRewardEarned.Subscribe([this] { OnRewardEarned(); });
    _adapterConnections += _adAdapter->RewardedAdNotReadyToShow.Subscribe([this] { OnRewardedAdNotReadyToShow(); });
}

void TvkAdRewardedController::UnSubscribeFromAdapter() { _adapterConnections.DisconnectAll(); }

void TvkAdRewardedController::OnAdStarted() {
    // Counts started videos, whether or not a reward follows.
    ++_numberOfRewardedAdsShown;
    TvkAdTypeControllerBase::OnAdStarted();
}

void TvkAdRewardedController::OnAdFinished() {
    // Reset before the event, so handlers of AdFinished no longer find the reason; one that needs
    // it must take it earlier, for example on AdStarted.
    _currentAdReason = "";
    TvkAdTypeControllerBase::OnAdFinished();
}

} // namespace varnok
