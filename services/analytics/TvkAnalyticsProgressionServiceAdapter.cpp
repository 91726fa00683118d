/*
 * Turns the adapter's calls into design and progression events for ProgressionAnalyticsService.
 * Advertisement revenue and impressions are first wrapped as custom events, so they share
 * SendCustomEvent's path: the extra parameters become typed fields, DesignEventId builds the id,
 * and one design event goes out. Progression events take a separate path with their own layer
 * check. The constructor calls Initialize, so the service is started before the adapter can send.
 */
#include "services/analytics/TvkAnalyticsProgressionServiceAdapter.h"

#include "core/logger/TvkLogger.h"
#include "platform/ProgressionAnalyticsService.h"
#include "services/analytics/AnalyticsAdTypeName.h"
#include "services/analytics/AnalyticsParameterParsing.h"

namespace varnok {

void TvkAnalyticsProgressionServiceAdapter::Initialize() {
    platform::ProgressionAnalyticsService::Current().Initialize();
    SetCurrentState(TvkAnalyticsAdapterState::Initialized);
}

// A missing category leaves no gap, so later parts move up: categories A, B, none and D with key K
// give "A:B:D:K".
std::string TvkAnalyticsProgressionServiceAdapter::DesignEventId(const TvkAnalyticsCustomEventParameters& p) {
    std::string id = p.FirstCategory() + ":" + p.SecondCategory();
    if (p.ThirdCategory()) id += ":" + *p.ThirdCategory();
    if (p.FourthCategory()) id += ":" + *p.FourthCategory();
    return id + ":" + p.EventKey();
}

void TvkAnalyticsProgressionServiceAdapter::SendCustomEvent(const TvkAnalyticsCustomEventParameters& p) {
    platform::ProgressionAnalyticsService::Fields fields;
    for (const auto& param : AnalyticsParameterParsing::UniqueByKey(p.AdditionalParameters(), p.EventKey())) {
        // The integer parse comes first, so text both parsers accept travels as an integer; text
        // neither accepts is sent unchanged.
        if (auto i = AnalyticsParameterParsing::ParseInt32(param.ParameterValue())) {
            fields.emplace_back(param.ParameterKey(), *i);
        } else if (auto d = AnalyticsParameterParsing::ParseDouble(param.ParameterValue())) {
            fields.emplace_back(param.ParameterKey(), *d);
        } else {
            fields.emplace_back(param.ParameterKey(), param.ParameterValue());
        }
    }
    platform::ProgressionAnalyticsService::Current().NewDesignEvent(DesignEventId(p), p.EventValue(), fields);
}

void TvkAnalyticsProgressionServiceAdapter::SendProgressionEvent(const std::vector<std::string>& layers,
                                                                 TvkAnalyticsProgressionEventType type) {
    TvkLogger::Log("Sending progression event to the design/progression-event service");
    if (!IsValidLayerCount(layers.size())) {
        LogLayerCountMismatch(layers.size());
        return;
    }
    // Values 1 to 3 are cast straight to the service's status, so both enums must keep the same
    // numbers; 0 or 4 becomes Undefined.
    const int raw = static_cast<int>(type);
    const auto status = (raw >= 1 && raw <= 3) ? static_cast<platform::ProgressionStatus>(raw)
                                               : platform::ProgressionStatus::Undefined;
    platform::ProgressionAnalyticsService::Current().NewProgressionEvent(status, layers);
    TvkLogger::LogSuccess("Progression event sent to the design/progression-event service");
}

void TvkAnalyticsProgressionServiceAdapter::SendAdRevenueEvent(const AdRevenueInformation& info) {
    // Unit and currency travel as extra parameters and so go through the number parsing above; the
    // revenue is narrowed to float.
    SendCustomEvent(TvkAnalyticsCustomEventParameters(
        AnalyticsAdTypeName(info.AdType), "Monetization", "Ads", info.AdPlatform, info.Network,
        static_cast<float>(info.Revenue), {{"Unit", info.Unit}, {"Currency", info.Currency}}));
}

void TvkAnalyticsProgressionServiceAdapter::SendAdImpressionEvent(SupportedAdTypes adType, const std::string& reason) {
    SendCustomEvent(TvkAnalyticsCustomEventParameters(reason, "Monetization", "Ads", AnalyticsAdTypeName(adType), std::nullopt,
                                                      TvkAnalyticsCustomEventParameters::NoValue));
}

} // namespace varnok
