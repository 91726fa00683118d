#pragma once

#include "services/analytics/TvkAnalyticsAdapterBase.h"

namespace varnok {

// The design/progression-event service: a custom event becomes a design event whose id joins
// its categories and key with ":".
class TvkAnalyticsProgressionServiceAdapter : public TvkAnalyticsAdapterBase {
public:
    TvkAnalyticsProgressionServiceAdapter() { Initialize(); }

    void Initialize() override;
    void SendProgressionEvent(const std::vector<std::string>& progressionLayers,
                              TvkAnalyticsProgressionEventType type) override;
    void SendLevelReachedEvent(int level) override {}
    void SendCustomEvent(const TvkAnalyticsCustomEventParameters& parameters) override;
    void SendAdRevenueEvent(const AdRevenueInformation& information) override;
    void SendAdImpressionEvent(SupportedAdTypes adType, const std::string& reason) override;
    std::string TypeName() const override { return "TvkAnalyticsProgressionServiceAdapter"; }

    // first:second[:third][:fourth]:key; a present but empty part still adds its separator.
    static std::string DesignEventId(const TvkAnalyticsCustomEventParameters& parameters);
};

} // namespace varnok
