#pragma once

#include "core/utils/SingletonComponent.h"
#include "engine/Event.h"
#include "services/ads/AdRevenueInformation.h"
#include "services/analytics/TvkAnalyticsAdapterBase.h"
#include "services/analytics/TvkAnalyticsCustomEventParameters.h"
#include "services/analytics/TvkAnalyticsProgressionEventType.h"
#include "services/analytics/TvkAnalyticsToolType.h"
#include "services/analytics/TvkControllerStatus.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace varnok {

// The one door through which the game reports to its analytics services: every report goes
// to each adapter in turn, the design/progression service first.
class TvkAnalyticsController : public SingletonComponent<TvkAnalyticsController> {
public:
    TvkAnalyticsController();

    engine::Event<const std::string&> Initialized;
    TvkControllerStatus CurrentStatus() const { return _currentStatus; }

    void Initialize();
    void SendCustomEvent(const TvkAnalyticsCustomEventParameters& parameters);
    // One to three layers; another count is refused.
    void SendProgressionEvent(const std::vector<std::string>& progressionLayers, TvkAnalyticsProgressionEventType type);
    void SendAdRevenueEvent(const AdRevenueInformation& information);
    void SendAdImpressionEvent(SupportedAdTypes adType, const std::string& reason);
    // Only for the level numbers listed in _levelsNumbersForSendingLevelReachedEvent.
    void SendLevelReachedEvent();
    // Logs "TvkAnalyticsController not initialized yet." and answers false before Initialize.
    bool EnsureAnalyticsControllerIsInitialized() const;

    const std::vector<std::unique_ptr<TvkAnalyticsAdapterBase>>& EnabledAdapters() const { return _enabledAnalyticsAdapters; }

    // Scene data.
    std::vector<int> _levelsNumbersForSendingLevelReachedEvent;

private:
    // Hands the report to each adapter in list order; stops at the first that is not initialised.
    void FanOut(const std::function<void(TvkAnalyticsAdapterBase&)>& send);

    TvkControllerStatus _currentStatus = TvkControllerStatus::NotInitialized;
    std::vector<TvkAnalyticsToolType> _analyticsToolsToInitialize;
    std::map<TvkAnalyticsToolType, std::function<std::unique_ptr<TvkAnalyticsAdapterBase>()>> _analyticsToolConstructorCommands;
    std::vector<std::unique_ptr<TvkAnalyticsAdapterBase>> _enabledAnalyticsAdapters;
};

} // namespace varnok
