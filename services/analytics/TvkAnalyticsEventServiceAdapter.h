/*
 * Declares the adapter for the named-event service together with the names its progression events
 * use. Constructing it also initializes it, so the controller can send to it as soon as it is in
 * the list.
 */
#pragma once

#include "services/analytics/TvkAnalyticsAdapterBase.h"

namespace varnok {

// The named-event service: a custom event becomes an event named after its key.
class TvkAnalyticsEventServiceAdapter : public TvkAnalyticsAdapterBase {
public:
    // Serves both as the event's name and as the value of its item id parameter.
    static constexpr const char* _progressionEventKey = "Progression";
    static constexpr const char* _progressionEventStatusKey = "ProgressionStatus";
    // The layer keys are numbered from 1, while the layers they name are indexed from 0.
    static constexpr const char* _progressionLayerOneParameterKey = "ProgressionLayer1";
    static constexpr const char* _progressionLayerTwoParameterKey = "ProgressionLayer2";
    static constexpr const char* _progressionLayerThreeParameterKey = "ProgressionLayer3";

    // During construction the virtual call resolves to this class's own Initialize; an override in
    // a derived class would not run here.
    TvkAnalyticsEventServiceAdapter() { Initialize(); }

    void Initialize() override;
    void SendProgressionEvent(const std::vector<std::string>& progressionLayers,
                              TvkAnalyticsProgressionEventType type) override;
    void SendLevelReachedEvent(int level) override;
    void SendCustomEvent(const TvkAnalyticsCustomEventParameters& parameters) override;
    void SendAdRevenueEvent(const AdRevenueInformation& information) override;
    void SendAdImpressionEvent(SupportedAdTypes adType, const std::string& reason) override;
    // Written out by hand, so it has to follow if the class is renamed; the shared error lines use
    // it.
    std::string TypeName() const override { return "TvkAnalyticsEventServiceAdapter"; }
};

} // namespace varnok
