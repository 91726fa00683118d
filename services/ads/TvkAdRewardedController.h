/*
 * Extends the common type controller with what a rewarded show needs: a reason for each request,
 * an earned reward and a refusal to show. Adapter events of the last two kinds arrive in
 * OnRewardEarned() and OnRewardedAdNotReadyToShow(), which only raise the matching event, so
 * granting the reward is left to the subscribers.
 */
#pragma once

#include "services/ads/TvkAdRewardedControllerEditorSimulationMode.h"
#include "services/ads/TvkAdTypeControllerBase.h"

#include <string>

namespace varnok {

struct TvkAdRewardedControllerInitializationData {
    bool ResetInterstitialCooldownIfARewardedIsWatched = false;
    TvkAdRewardedControllerEditorSimulationMode EditorSimulationMode = TvkAdRewardedControllerEditorSimulationMode::RewardedWatched;
};

// Every request ends in one of RewardEarned (then AdFinished), AdFinished alone (closed
// early) or RewardedAdNotReadyToShow; the rewarded buttons rely on it.
class TvkAdRewardedController : public TvkAdTypeControllerBase {
public:
    engine::Event<const std::string&> RewardedAdRequested;
    engine::Event<> RewardEarned;
    engine::Event<> RewardedAdNotReadyToShow;

    using TvkAdTypeControllerBase::Initialize;
    // Belongs with the using line above: without that line this overload would hide the base
    // Initialize() from callers.
    void Initialize(TvkAdAdapterBase* adapter, const TvkAdRewardedControllerInitializationData& data);

    AdStatus CurrentAdStatus() const override;
    void LoadAd() override;
    // The base interface has no reason to pass on; both overloads take the same path through
    // RewardedAdRequested.
    void StartAd() override { StartAd(""); }
    void StartAd(const std::string& adReason);
    void DisposeController() override;
    void SubscribeToAdapter() override;
    void UnSubscribeFromAdapter() override;

    // The reason of the video in progress; "" once it has been dismissed.
    const std::string& CurrentAdReason() const { return _currentAdReason; }
    // Grows when a video starts, so one closed early is counted too.
    int NumberOfRewardedAdsShown() const { return _numberOfRewardedAdsShown; }
    const TvkAdRewardedControllerInitializationData& InitializationData() const {
        return _tvkAdRewardedControllerInitializationData;
    }

    void OnRewardEarned() { RewardEarned.Raise(); }
    void OnRewardedAdNotReadyToShow() { RewardedAdNotReadyToShow.Raise(); }

protected:
    void OnAdStarted() override;
    void OnAdFinished() override;

private:
    std::string _currentAdReason;
    int _numberOfRewardedAdsShown = 0;
    TvkAdRewardedControllerInitializationData _tvkAdRewardedControllerInitializationData;
};

} // namespace varnok
