/*
 * Publishes the state of remote configuration: the container with the values, the number of
 * attempts made, and whether local or remote values are in use. The start-up calls Initialize and
 * listens to Initialized, while readers reach the values through the container.
 */
#pragma once

#include "core/utils/SingletonComponent.h"
#include "engine/Event.h"
#include "services/remoteconfig/TvkRemoteConfigAdapterBase.h"
#include "services/remoteconfig/TvkRemoteConfigValuesState.h"
#include "services/remoteconfig/TvkRemoteDataContainer.h"

#include <memory>
#include <string>

namespace varnok {

// Starts remote configuration with the local defaults, fetches and activates the server's
// values, retries a failed fetch once after 2 s, and reports to the start-up.
class TvkRemoteConfigController : public SingletonDDOL<TvkRemoteConfigController> {
public:
    // Counts the first attempt too, so 2 means one fetch and one retry.
    static constexpr int _maxTrialForRemoteInitialization = 2;

    // The start-up counts each raise as one finished service and only logs the text, so a second
    // raise would count this service twice.
    engine::Event<const std::string&> Initialized;

    void Initialize();

    varnok::TvkRemoteDataContainer& TvkRemoteDataContainer() { return _container; }
    const varnok::TvkRemoteDataContainer& TvkRemoteDataContainer() const { return _container; }
    bool IsInitialized() const { return _isInitialized; }
    TvkRemoteConfigValuesState CurrentValuesState() const { return _currentValuesState; }
    int InitializationTrialCount() const { return _initializationTrialCount; }

    std::string TypeName() const override { return "TvkRemoteConfigController"; }

private:
    void InitializeAdapter();
    void OnAdapterInitializationCompleted(bool withRemoteValues);
    void OnAdapterFailedToInitialize();
    engine::Routine RetryAfter(float seconds);

    varnok::TvkRemoteDataContainer _container;
    int _initializationTrialCount = 0;
    engine::RoutineId _retryWait = 0;
    std::unique_ptr<TvkRemoteConfigAdapterBase> _adapter;
    // Members are destroyed in reverse order, so these connections go before _adapter, and
    // _adapter goes before _container.
    engine::ConnectionList _adapterConnections;
    bool _isInitialized = false;
    TvkRemoteConfigValuesState _currentValuesState = TvkRemoteConfigValuesState::UsingLocalValues;
};

} // namespace varnok
