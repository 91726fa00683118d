/*
 * Starts the attribution service, measures the time since the first launch and reports events and
 * advertisement revenue. Initialize must run first, as it passes the app token to the service. The
 * first-open date and the sent flag live in player preferences, which lets the retention check
 * work across launches. Named events go from SendCustomEvent through the token dictionary to
 * TrackEvent, and a banner, interstitial or rewarded revenue report adds such an event after its
 * revenue record.
 */
#include "services/attribution/TvkAttributionController.h"

#include "core/logger/TvkLogger.h"
#include "core/playerdata/TvkPlayerDataManager.h"
#include "platform/AttributionService.h"
#include "services/analytics/AnalyticsAdTypeName.h"

#include <chrono>
#include <fmt/format.h>

namespace varnok {

namespace {
// The revenue source the attribution service files mediation revenue under.
constexpr const char* kRevenueSource = "mediation";
} // namespace

void TvkAttributionController::Initialize() {
    _currentStatus = TvkControllerStatus::NotInitialized;
    // The service starts before the checks because the retention check may already send an event;
    // the first-open date is stored before that check reads it.
    platform::AttributionService::Current().Start({_appToken, platform::AttributionService::ProductionEnvironment});
    _currentStatus = TvkControllerStatus::Initialized;
    CheckIfFirstTimeOpen();
    CheckFirstDayRetentionEventCondition();
}

void TvkAttributionController::CheckIfFirstTimeOpen() {
    const std::string stored =
        TvkPlayerDataManager::GetStringPlayerPref(_firstTimeOpenDate, TvkPlayerDataManager::MinimumDateText);
    // The minimum date text stands for no stored date, so later launches keep the first one.
    if (stored == TvkPlayerDataManager::MinimumDateText) {
        TvkPlayerDataManager::SetDatePlayerPref(_firstTimeOpenDate, TvkPlayerDataManager::Now());
    }
}

void TvkAttributionController::CheckFirstDayRetentionEventCondition() {
    if (TvkPlayerDataManager::GetBooleanPlayerPref(_firstDayRetentionEventSent, false)) return;
    const auto firstOpen = TvkPlayerDataManager::GetDatePlayerPref(_firstTimeOpenDate);
    const double seconds = std::chrono::duration<double>(TvkPlayerDataManager::Now() - firstOpen).count();
    TvkLogger::Log(fmt::format("Time Passed Since First Open: {0}", seconds));
    // Both ends count: 90000 seconds (25 hours) sends the event, while 3600 or 200000 does not and
    // leaves the flag unset.
    if (seconds >= FirstDayWindowStartSeconds && seconds <= FirstDayWindowEndSeconds) {
        TvkLogger::Log("Sending First Day Retention Event");
        SendCustomEvent(CustomAttributionEvents::FirstDayRetention);
        TvkPlayerDataManager::SetBooleanPlayerPref(_firstDayRetentionEventSent, true);
    }
}

void TvkAttributionController::ReportAdRevenue(const std::string& adapterName, SupportedAdTypes adType, double revenue,
                                               const std::string& network, const std::string& unit,
                                               const std::string& placement, int impressionCount) {
    TvkLogger::Log(fmt::format("Rewarded ad revenue collected:\nAdapterName: {0}\nAdType: {1}\nRevenue: {2}\nNetwork: {3}\n"
                               "Unit: {4}\nPlacement: {5}\nWatchedRewardedCount: {6}",
                               adapterName, AnalyticsAdTypeName(adType), revenue, network, unit, placement, impressionCount));
    platform::AttributionService::AdRevenue record;
    record.source = kRevenueSource;
    record.revenue = revenue;
    // The amount is labelled as US dollars without conversion, so callers must pass dollars.
    record.currency = "USD";
    record.impressionCount = impressionCount;
    record.network = network;
    record.unit = unit;
    record.placement = placement;
    platform::AttributionService::Current().TrackAdRevenue(record);
    // Another ad type gets the revenue record but no custom event.
    switch (adType) {
    case SupportedAdTypes::Banner: SendCustomEvent(CustomAttributionEvents::BannerAdRevenueEarned); break;
    case SupportedAdTypes::Interstitial: SendCustomEvent(CustomAttributionEvents::InterstitialAdRevenueEarned); break;
    case SupportedAdTypes::Rewarded: SendCustomEvent(CustomAttributionEvents::RewardedAdRevenueEarned); break;
    }
}

void TvkAttributionController::SendCustomEvent(CustomAttributionEvents event) {
    std::string token;
    // An event without a token is dropped with a warning; TrackEvent takes a raw token and skips
    // this lookup.
    if (_customAttributionEventsAndKeysDictionary.TryGetValue(event, token)) {
        TrackEvent(token);
    } else {
        TvkLogger::LogWarning("Event you are trying to send has no eventKey defined in the dictionary");
    }
}

void TvkAttributionController::TrackEvent(const std::string& eventToken) {
    platform::AttributionService::Current().TrackEvent(eventToken);
}

} // namespace varnok
