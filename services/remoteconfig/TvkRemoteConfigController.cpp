/*
 * Starts the remote configuration adapter, retries once after a failure and then falls back to
 * local values. The adapter answers through two events, and the success handler records which
 * values are in use before telling the rest of the game.
 */
#include "services/remoteconfig/TvkRemoteConfigController.h"

#include "services/analytics/AnalyticsEvents.h"
#include "services/remoteconfig/TvkRemoteConfigServiceAdapter.h"

#include <cmath>

namespace varnok {

void TvkRemoteConfigController::Initialize() {
    _adapter = std::make_unique<TvkRemoteConfigServiceAdapter>();
    _container.SetAdapter(_adapter.get());
    // Subscribed before the first attempt, so an answer given during the call is not missed.
    _adapterConnections += _adapter->InitializationCompleted.Subscribe([this](bool remote) { OnAdapterInitializationCompleted(remote); });
    _adapterConnections += _adapter->FailedToInitialize.Subscribe([this] { OnAdapterFailedToInitialize(); });
    InitializeAdapter();
}

void TvkRemoteConfigController::InitializeAdapter() {
    ++_initializationTrialCount;
    _adapter->Initialize(_container.DefaultRemoteValuesDictionary());
}

void TvkRemoteConfigController::OnAdapterFailedToInitialize() {
    // The first failure has a count of 1 and waits 2^1 = 2 seconds; the second has a count of 2
    // and takes the local values.
    if (_initializationTrialCount > 1) {
        _adapter->InitializeWithLocalValuesDueToExceedingInitializationTrials();
        return;
    }
    if (_retryWait) StopRoutine(_retryWait);
    _retryWait = StartRoutine(RetryAfter(std::pow(2.0f, static_cast<float>(_initializationTrialCount))));
}

engine::Routine TvkRemoteConfigController::RetryAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Cleared because this wait is over, so a later failure does not try to stop it.
    _retryWait = 0;
    InitializeAdapter();
}

void TvkRemoteConfigController::OnAdapterInitializationCompleted(bool withRemoteValues) {
    if (_initializationTrialCount <= _maxTrialForRemoteInitialization) {
        AnalyticsEvents::Send(AnalyticsEvents::FetchedRemoteInAcceptableTrials(_initializationTrialCount));
    }
    _currentValuesState = withRemoteValues ? TvkRemoteConfigValuesState::UsingRemoteValues
                                           : TvkRemoteConfigValuesState::UsingLocalValues;
    // State and flag are set before the event, so listeners read the final values.
    _isInitialized = true;
    Initialized.Raise("TvkRemoteConfigController");
}

} // namespace varnok
