/*
 * Specialises the advertisement type controller for banners, which can be shown and hidden as well
 * as loaded and started. SwitchState ties the banner's visibility to the controller's state, while
 * ToggleBanner changes the visibility without switching that state.
 */
#pragma once

#include "services/ads/TvkAdTypeControllerBase.h"

namespace varnok {

struct TvkAdBannerControllerInitializationData {};

class TvkAdBannerController : public TvkAdTypeControllerBase {
public:
    // Repeats the adapter's event of the same name, so listeners can subscribe here without
    // knowing the adapter.
    engine::Event<bool> BannerToggled;

    using TvkAdTypeControllerBase::Initialize;
    // The using-declaration above keeps the base's Initialize callable, which this overload would
    // otherwise hide.
    void Initialize(TvkAdAdapterBase* adapter, const TvkAdBannerControllerInitializationData& data);

    AdStatus CurrentAdStatus() const override;
    void LoadAd() override;
    void StartAd() override;
    void DisposeController() override;
    void SubscribeToAdapter() override;
    void UnSubscribeFromAdapter() override;
    // Also shows the banner when switched on and hides it when switched off.
    void SwitchState(AdTypeControllerState newState) override;

    void ToggleBanner(bool isEnabled);

private:
    void OnBannerToggled(bool isEnabled) { BannerToggled.Raise(isEnabled); }

    TvkAdBannerControllerInitializationData _tvkAdBannerControllerInitializationData;
};

} // namespace varnok
