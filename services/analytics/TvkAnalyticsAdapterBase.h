#pragma once

#include "services/ads/AdRevenueInformation.h"
#include "services/ads/SupportedAdTypes.h"
#include "services/analytics/TvkAnalyticsAdapterState.h"
#include "services/analytics/TvkAnalyticsCustomEventParameters.h"
#include "services/analytics/TvkAnalyticsProgressionEventType.h"

#include <string>
#include <vector>

namespace varnok {

// Translates the game's analytics reports into the calls of one analytics service.
// Concrete adapters initialise themselves when constructed.
class TvkAnalyticsAdapterBase {
public:
    virtual ~TvkAnalyticsAdapterBase() = default;

    TvkAnalyticsAdapterState CurrentState() const { return _currentState; }

    virtual void Initialize() = 0;
    virtual void SendProgressionEvent(const std::vector<std::string>& progressionLayers,
                                      TvkAnalyticsProgressionEventType type) = 0;
    virtual void SendLevelReachedEvent(int level) = 0;
    virtual void SendCustomEvent(const TvkAnalyticsCustomEventParameters& parameters) = 0;
    virtual void SendAdRevenueEvent(const AdRevenueInformation& information) = 0;
    virtual void SendAdImpressionEvent(SupportedAdTypes adType, const std::string& reason) = 0;

    // Logs "{type} analytics adapter is not initialized yet." and answers false until initialised.
    bool EnsureAdapterIsInitialized() const;
    // The adapter's class name, as its log lines name it.
    virtual std::string TypeName() const = 0;

    // One to three layers, the count a progression event takes.
    static bool IsValidLayerCount(std::size_t count) { return count >= 1 && count <= 3; }

protected:
    void SetCurrentState(TvkAnalyticsAdapterState state) { _currentState = state; }
    // Logs the refusal of a progression event with a wrong number of layers.
    void LogLayerCountMismatch(std::size_t count) const;

private:
    TvkAnalyticsAdapterState _currentState = TvkAnalyticsAdapterState::NotInitialized;
};

} // namespace varnok
