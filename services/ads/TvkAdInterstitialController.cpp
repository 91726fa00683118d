/*
 * Forwards loads and shows of interstitials to the adapter and brings the adapter's events back
 * through the inherited handlers. On the way it keeps two facts for spacing the ads: a count of
 * started ads, held in memory from 0, and the time of the last close, written to the player
 * preferences. Without an adapter the requests do nothing and the status is NotInitialized.
 */
#include "services/ads/TvkAdInterstitialController.h"

#include "core/playerdata/TvkPlayerDataManager.h"

#include <algorithm>
#include <chrono>

namespace varnok {

void TvkAdInterstitialController::Initialize(TvkAdAdapterBase* adapter, const TvkAdInterstitialControllerInitializationData& data) {
    TvkAdTypeControllerBase::Initialize(adapter);
    _tvkAdInterstitialControllerInitializationData = data;
}

AdStatus TvkAdInterstitialController::CurrentAdStatus() const {
    return _adAdapter ? _adAdapter->InterstitialStatus() : AdStatus::NotInitialized;
}

void TvkAdInterstitialController::LoadAd() {
    if (_adAdapter) _adAdapter->LoadInterstitial();
}

void TvkAdInterstitialController::StartAd() {
    if (_adAdapter) _adAdapter->StartInterstitial();
}

void TvkAdInterstitialController::DisposeController() {
    if (_adAdapter) _adAdapter->DisposeInterstitials();
}

void TvkAdInterstitialController::SubscribeToAdapter() {
    if (!_adAdapter) return;
    _adapterConnections += _adAdapter->InterstitialLoaded.Subscribe([this] { OnAdLoaded(); });
    _adapterConnections += _adAdapter->InterstitialStarted.Subscribe([this] { OnAdStarted(); });
    _adapterConnections += _adAdapter->InterstitialFailedToLoad.Subscribe([this](const std::string& e) { OnAdLoadFailed(e); });
    _adapterConnections += _adAdapter->InterstitialFinished.Subscribe([this] { OnAdFinished(); });
    _adapterConnections += _adAdapter->InterstitialStatusChanged.Subscribe([this](AdStatus s) { OnAdStatusChanged(s); });
}

void TvkAdInterstitialController::UnSubscribeFromAdapter() { _adapterConnections.DisconnectAll(); }

void TvkAdInterstitialController::OnAdStarted() {
    // Counted before the event goes out, so a handler of AdStarted already gets the wait that
    // follows this ad.
    ++_numberOfInterstitialAdsShown;
    TvkAdTypeControllerBase::OnAdStarted();
}

void TvkAdInterstitialController::OnAdFinished() {
    TvkAdTypeControllerBase::OnAdFinished();
    // Written after the event: handlers of AdFinished still measure from the previous close.
    SetInterstitialWatchTime();
}

void TvkAdInterstitialController::SetInterstitialWatchTime() {
    TvkPlayerDataManager::SetDatePlayerPref(_interstitialWatchTimePrefKey, TvkPlayerDataManager::Now());
}

double TvkAdInterstitialController::SecondsPassedUntilLatestInterstitialWatch() const {
    const auto watched = TvkPlayerDataManager::GetDatePlayerPref(_interstitialWatchTimePrefKey);
    return std::chrono::duration<double>(TvkPlayerDataManager::Now() - watched).count();
}

int TvkAdInterstitialController::GetNextInterstitialWaitTime() const {
    const auto& waits = _tvkAdInterstitialControllerInitializationData.InterstitialWaitTimesSequence;
    if (waits.empty()) return 0;
    // With waits 30, 60, 90 the index is 0 and the wait 30 before any ad was shown; after five
    // shown ads the index is capped at 2 and the wait stays 90. The empty check above keeps size()
    // - 1 from wrapping round.
    const std::size_t index = std::min<std::size_t>(static_cast<std::size_t>(_numberOfInterstitialAdsShown), waits.size() - 1);
    return waits[index];
}

} // namespace varnok
