/*
 * Ties each state of a type controller to an action: Active loads an ad, while Inactive has an
 * empty action that SwitchState() skips.
 */
#include "services/ads/TvkAdTypeControllerBase.h"

namespace varnok {

void TvkAdTypeControllerBase::Initialize(TvkAdAdapterBase* adapter) {
    _adAdapter = adapter;
    _stateSwitchActions.clear();
    _stateSwitchActions[AdTypeControllerState::Active] = [this] { LoadAd(); };
    _stateSwitchActions[AdTypeControllerState::Inactive] = nullptr;
    // Virtual, and it reads _adAdapter, so the pointer must be set first.
    SubscribeToAdapter();
}

void TvkAdTypeControllerBase::SwitchState(AdTypeControllerState newState) {
    _currentState = newState;
    auto it = _stateSwitchActions.find(newState);
    if (it != _stateSwitchActions.end() && it->second) it->second();
}

} // namespace varnok
