#pragma once

#include "engine/Event.h"
#include "services/ads/AdRevenueInformation.h"
#include "services/ads/AdStatus.h"
#include "services/ads/TvkAdAdapterBase.h"

#include <functional>
#include <map>
#include <string>

namespace varnok {

// Stands between the advertisement controller and the adapter for one advertisement type:
// knows whether the type is switched on, forwards loads and shows, and turns the adapter's
// events of its type into its own.
class TvkAdTypeControllerBase {
public:
    enum class AdTypeControllerState { Active = 0, Inactive = 1 };

    virtual ~TvkAdTypeControllerBase() = default;

    engine::Event<> AdLoaded;
    engine::Event<> AdStarted;
    engine::Event<const std::string&> AdLoadFailed;
    engine::Event<> AdFinished;
    engine::Event<AdStatus> AdStatusChanged;
    // Never raised: revenue reaches the advertisement controller from the adapter directly.
    engine::Event<const AdRevenueInformation&> AdRevenueCollected;

    TvkAdAdapterBase* AdAdapter() const { return _adAdapter; }
    AdTypeControllerState CurrentState() const { return _currentState; }

    virtual AdStatus CurrentAdStatus() const = 0;
    virtual void LoadAd() = 0;
    virtual void StartAd() = 0;
    virtual void DisposeController() = 0;
    virtual void SubscribeToAdapter() = 0;
    virtual void UnSubscribeFromAdapter() = 0;
    // Switching on asks for a load; switching off only records the state: a loaded ad stays
    // ready and a direct StartAd() still shows it.
    virtual void SwitchState(AdTypeControllerState newState);

    void Initialize(TvkAdAdapterBase* adapter);

protected:
    virtual void OnAdStarted() { AdStarted.Raise(); }
    virtual void OnAdLoadFailed(const std::string& error) { AdLoadFailed.Raise(error); }
    virtual void OnAdFinished() { AdFinished.Raise(); }
    void OnAdLoaded() { AdLoaded.Raise(); }
    void OnAdStatusChanged(AdStatus status) { AdStatusChanged.Raise(status); }
    void OnAdRevenueCollected(const AdRevenueInformation& info) { AdRevenueCollected.Raise(info); }

    TvkAdAdapterBase* _adAdapter = nullptr;
    engine::ConnectionList _adapterConnections;

private:
    AdTypeControllerState _currentState = AdTypeControllerState::Active;
    std::map<AdTypeControllerState, std::function<void()>> _stateSwitchActions;
};

} // namespace varnok
