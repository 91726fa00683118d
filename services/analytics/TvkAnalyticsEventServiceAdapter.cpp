/*
 * Translates the game's reports into named events with typed parameters and logs them through the
 * platform's event service. A custom event contributes its key, its first two categories and its
 * additional parameters, with repeated keys removed and number texts turned into numbers. The
 * other reports use fixed event names. Apart from the layer count, the methods check nothing
 * themselves: the controller tests the adapter's state before calling them.
 */
#include "services/analytics/TvkAnalyticsEventServiceAdapter.h"

#include "core/logger/TvkLogger.h"
#include "platform/EventAnalyticsService.h"
#include "services/analytics/AnalyticsAdTypeName.h"
#include "services/analytics/AnalyticsParameterParsing.h"

namespace varnok {

namespace {
using Parameter = platform::EventAnalyticsService::Parameter;

// The order matters: a whole number also reads as a double, so int64 is tried first. "12" is sent
// as an integer, "3.46" as a double and "Forest" as text; "9223372036854775808" is one too large
// for int64 and becomes a double.
Parameter Typed(const TvkAnalyticsParameter& p) {
    if (auto i = AnalyticsParameterParsing::ParseInt64(p.ParameterValue())) return {p.ParameterKey(), *i};
    if (auto d = AnalyticsParameterParsing::ParseDouble(p.ParameterValue())) return {p.ParameterKey(), *d};
    return {p.ParameterKey(), p.ParameterValue()};
}
} // namespace

void TvkAnalyticsEventServiceAdapter::Initialize() {
    // The service itself was prepared by the start-up's dependency check.
    SetCurrentState(TvkAnalyticsAdapterState::Initialized);
}

void TvkAnalyticsEventServiceAdapter::SendCustomEvent(const TvkAnalyticsCustomEventParameters& p) {
    TvkLogger::Log("Sending custom event " + p.EventKey() + " to the named-event service");
    // The categories go in front so that they win in UniqueByKey: an additional parameter also
    // named MainCategory is dropped with a warning.
    std::vector<TvkAnalyticsParameter> all{{"MainCategory", p.FirstCategory()}, {"SubCategory", p.SecondCategory()}};
    all.insert(all.end(), p.AdditionalParameters().begin(), p.AdditionalParameters().end());
    std::vector<Parameter> parameters;
    for (const auto& param : AnalyticsParameterParsing::UniqueByKey(all, p.EventKey())) {
        // The two categories are texts whatever they hold.
        if (parameters.size() < 2) parameters.push_back({param.ParameterKey(), param.ParameterValue()});
        else parameters.push_back(Typed(param));
    }
    platform::EventAnalyticsService::Current().LogEvent(p.EventKey(), parameters);
    TvkLogger::LogSuccess("Custom event " + p.EventKey() + " sent to the named-event service");
}

void TvkAnalyticsEventServiceAdapter::SendProgressionEvent(const std::vector<std::string>& layers,
                                                           TvkAnalyticsProgressionEventType type) {
    // Keeps layers[0] below within bounds when the adapter is called directly, without the
    // controller's own check.
    if (!IsValidLayerCount(layers.size())) {
        LogLayerCountMismatch(layers.size());
        return;
    }
    auto& service = platform::EventAnalyticsService::Current();
    // Layers {"Forest", "Wave_7"} with Start give the item id "Progression", the status "Start"
    // and two layer parameters. A missing layer is left out, not sent as empty text.
    std::vector<Parameter> parameters{
        {service.ItemIdParameterName(), std::string(_progressionEventKey)},
        {_progressionEventStatusKey, ToString(type)},
        {_progressionLayerOneParameterKey, layers[0]},
    };
    if (layers.size() > 1) parameters.push_back({_progressionLayerTwoParameterKey, layers[1]});
    if (layers.size() > 2) parameters.push_back({_progressionLayerThreeParameterKey, layers[2]});
    service.LogEvent(_progressionEventKey, parameters);
    TvkLogger::LogSuccess("Progression event sent to the named-event service");
}

void TvkAnalyticsEventServiceAdapter::SendLevelReachedEvent(int level) {
    // Widened to int64, the type Typed also uses for whole numbers.
    platform::EventAnalyticsService::Current().LogEvent("level_reached", {{"LevelNumber", static_cast<int64_t>(level)}});
}

// Revenue is what goes out as "ad_impression"; the impression report below uses "ad_shown", so the
// two are not counted as one event.
void TvkAnalyticsEventServiceAdapter::SendAdRevenueEvent(const AdRevenueInformation& info) {
    platform::EventAnalyticsService::Current().LogEvent(
        "ad_impression", {
                             {"ad_platform", info.AdPlatform},
                             {"ad_format", AnalyticsAdTypeName(info.AdType)},
                             {"value", info.Revenue},
                             {"ad_source", info.Network},
                             {"ad_unit_name", info.Unit},
                             {"currency", info.Currency},
                         });
}

void TvkAnalyticsEventServiceAdapter::SendAdImpressionEvent(SupportedAdTypes adType, const std::string& reason) {
    platform::EventAnalyticsService::Current().LogEvent("ad_shown", {{"AdType", AnalyticsAdTypeName(adType)}, {"Reason", reason}});
}

} // namespace varnok
