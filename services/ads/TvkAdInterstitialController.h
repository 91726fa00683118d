#pragma once

#include "services/ads/TvkAdTypeControllerBase.h"

#include <vector>

namespace varnok {

struct TvkAdInterstitialControllerInitializationData {
    std::vector<int> InterstitialWaitTimesSequence;
};

class TvkAdInterstitialController : public TvkAdTypeControllerBase {
public:
    // The moment the player last closed an interstitial, kept across runs.
    static constexpr const char* _interstitialWatchTimePrefKey = "tvkAdInterstitialWatchTimeKey";
    static constexpr const char* _nextInterstitialPrefKey = "tvkAdNextInterstitialTimeKey";

    using TvkAdTypeControllerBase::Initialize;
    void Initialize(TvkAdAdapterBase* adapter, const TvkAdInterstitialControllerInitializationData& data);

    AdStatus CurrentAdStatus() const override;
    void LoadAd() override;
    void StartAd() override;
    void DisposeController() override;
    void SubscribeToAdapter() override;
    void UnSubscribeFromAdapter() override;

    int NumberOfInterstitialAdsShown() const { return _numberOfInterstitialAdsShown; }
    // Seconds from the last closed interstitial to now; a run that never closed one (or a
    // stored time that cannot be read) counts from the minimum date, far above any wait.
    double SecondsPassedUntilLatestInterstitialWatch() const;
    // The wait of the sequence for the number of interstitials shown so far, the last entry
    // once the sequence is used up; 0 for an empty sequence.
    int GetNextInterstitialWaitTime() const;
    void SetInterstitialCooldown() {}
    void SetInterstitialWatchTime();

protected:
    void OnAdStarted() override;
    void OnAdFinished() override;

private:
    int _numberOfInterstitialAdsShown = 0;
    TvkAdInterstitialControllerInitializationData _tvkAdInterstitialControllerInitializationData;
};

} // namespace varnok
