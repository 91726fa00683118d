/*
 * Carries banner requests to the adapter and the adapter's banner events back to this controller's
 * listeners. A switch of state goes through the base class, then to the adapter's ToggleBanners,
 * whose BannerToggled event returns here and is raised again as this controller's own. Without an
 * adapter the requests do nothing and the status reads NotInitialized.
 */
#include "services/ads/TvkAdBannerController.h"

namespace varnok {

void TvkAdBannerController::Initialize(TvkAdAdapterBase* adapter, const TvkAdBannerControllerInitializationData& data) {
    TvkAdTypeControllerBase::Initialize(adapter);
    _tvkAdBannerControllerInitializationData = data;
}

AdStatus TvkAdBannerController::CurrentAdStatus() const {
    return _adAdapter ? _adAdapter->BannerStatus() : AdStatus::NotInitialized;
}

void TvkAdBannerController::LoadAd() {
    if (_adAdapter) _adAdapter->LoadBanner();
}

void TvkAdBannerController::StartAd() {
    if (_adAdapter) _adAdapter->StartBanner();
}

void TvkAdBannerController::DisposeController() {
    if (_adAdapter) _adAdapter->DisposeBanners();
}

void TvkAdBannerController::SwitchState(AdTypeControllerState newState) {
    TvkAdTypeControllerBase::SwitchState(newState);
    // Only Active shows the banner; any other state hides it. The base has already handled the
    // switch when the BannerToggled listeners are called.
    if (_adAdapter) _adAdapter->ToggleBanners(newState == AdTypeControllerState::Active);
}

void TvkAdBannerController::ToggleBanner(bool isEnabled) {
    if (_adAdapter) _adAdapter->ToggleBanners(isEnabled);
}

// The handlers capture this, so their connections must be ended before the controller is
// destroyed.
void TvkAdBannerController::SubscribeToAdapter() {
    if (!_adAdapter) return;
    _adapterConnections += _adAdapter->BannerLoaded.Subscribe([this] { OnAdLoaded(); });
    _adapterConnections += _adAdapter->BannerStarted.Subscribe([this] { OnAdStarted(); });
    _adapterConnections += _adAdapter->BannerFinished.Subscribe([this] { OnAdFinished(); });
    _adapterConnections += _adAdapter->BannerStatusChanged.Subscribe([this](AdStatus s) { OnAdStatusChanged(s); });
    _adapterConnections += _adAdapter->BannerToggled.Subscribe([this](bool on) { OnBannerToggled(on); });
}

void TvkAdBannerController::UnSubscribeFromAdapter() { _adapterConnections.DisconnectAll(); }

} // namespace varnok
