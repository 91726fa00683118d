/*
 * Creates the analytics adapters and passes each report on to them. Initialize must run first:
 * until then every send method logs an error and drops its report, and nothing is queued for
 * later. Each send method checks the controller's status, logs the report, then lets FanOut call
 * the matching method on the adapters in order.
 */
#include "services/analytics/TvkAnalyticsController.h"

#include "core/gamecycle/TvkGameController.h"
#include "core/logger/TvkLogger.h"
#include "engine/Object.h"
#include "services/analytics/AnalyticsAdTypeName.h"
#include "services/analytics/TvkAnalyticsEventServiceAdapter.h"
#include "services/analytics/TvkAnalyticsProgressionServiceAdapter.h"

#include <algorithm>
#include <fmt/format.h>

namespace varnok {

// The list's order becomes the order of the adapters, and with it the order in which they receive
// reports. Each tool listed needs a construction command in the map below.
TvkAnalyticsController::TvkAnalyticsController()
    : _analyticsToolsToInitialize{TvkAnalyticsToolType::ProgressionService, TvkAnalyticsToolType::EventService} {
    _analyticsToolConstructorCommands[TvkAnalyticsToolType::ProgressionService] = [] {
        return std::make_unique<TvkAnalyticsProgressionServiceAdapter>();
    };
    _analyticsToolConstructorCommands[TvkAnalyticsToolType::EventService] = [] {
        return std::make_unique<TvkAnalyticsEventServiceAdapter>();
    };
}

void TvkAnalyticsController::Initialize() {
    engine::Object::DontDestroyOnLoad(gameObject());
    // A repeated Initialize replaces the adapters instead of adding a second set, which would send
    // every report twice.
    _enabledAnalyticsAdapters.clear();
    for (TvkAnalyticsToolType tool : _analyticsToolsToInitialize) {
        // Throws std::out_of_range for a listed tool that has no construction command.
        _enabledAnalyticsAdapters.push_back(_analyticsToolConstructorCommands.at(tool)());
    }
    // Set before the event is raised, so a listener can already send reports from its handler.
    _currentStatus = TvkControllerStatus::Initialized;
    Initialized.Raise("TvkAnalyticsController");
}

bool TvkAnalyticsController::EnsureAnalyticsControllerIsInitialized() const {
    if (_currentStatus == TvkControllerStatus::Initialized) return true;
    TvkLogger::LogError("TvkAnalyticsController not initialized yet.");
    return false;
}

void TvkAnalyticsController::FanOut(const std::function<void(TvkAnalyticsAdapterBase&)>& send) {
    for (auto& adapter : _enabledAnalyticsAdapters) {
        // Returning here, rather than skipping one adapter, means those later in the list miss the
        // report even if they are initialized themselves. Adapters earlier in the list have
        // already received it.
        if (!adapter->EnsureAdapterIsInitialized()) return;
        send(*adapter);
    }
}

// The success line is written before the adapters are called, so it shows that the report was
// accepted here, not that a service received it.
void TvkAnalyticsController::SendCustomEvent(const TvkAnalyticsCustomEventParameters& parameters) {
    if (!EnsureAnalyticsControllerIsInitialized()) return;
    TvkLogger::LogSuccess("Sending " + parameters.EventKey() + " event");
    FanOut([&](TvkAnalyticsAdapterBase& a) { a.SendCustomEvent(parameters); });
}

void TvkAnalyticsController::SendProgressionEvent(const std::vector<std::string>& layers, TvkAnalyticsProgressionEventType type) {
    if (!EnsureAnalyticsControllerIsInitialized()) return;
    // Refused here, before the success line, so a malformed event never reads as sent.
    if (!TvkAnalyticsAdapterBase::IsValidLayerCount(layers.size())) {
        TvkLogger::LogError(fmt::format("Progression event refused: it has {0} layers, and takes 1 to 3.", layers.size()));
        return;
    }
    TvkLogger::LogSuccess("Sending level completion event with values levelStatus: " + ToString(type));
    // The lambda captures by reference, which holds because FanOut calls it before returning and
    // does not store it.
    FanOut([&](TvkAnalyticsAdapterBase& a) { a.SendProgressionEvent(layers, type); });
}

void TvkAnalyticsController::SendAdRevenueEvent(const AdRevenueInformation& info) {
    if (!EnsureAnalyticsControllerIsInitialized()) return;
    TvkLogger::Log(fmt::format("Rewarded ad revenue collected:\nAdPlatform: {0}\nAdType: {1}\nRevenue: {2}\nNetwork: {3}\n"
                               "Unit: {4}\nCurrency: {5}",
                               info.AdPlatform, AnalyticsAdTypeName(info.AdType), info.Revenue, info.Network, info.Unit,
                               info.Currency));
    FanOut([&](TvkAnalyticsAdapterBase& a) { a.SendAdRevenueEvent(info); });
}

void TvkAnalyticsController::SendAdImpressionEvent(SupportedAdTypes adType, const std::string& reason) {
    if (!EnsureAnalyticsControllerIsInitialized()) return;
    TvkLogger::Log(fmt::format("Sending ad impression event with values:\nAd Type:{0}\n", AnalyticsAdTypeName(adType)) + "Ad Reason:" + reason);
    FanOut([&](TvkAnalyticsAdapterBase& a) { a.SendAdImpressionEvent(adType, reason); });
}

// Takes the level from the game controller at the moment of the call, so it has to be called once
// the new level is in place. Without a game controller, or for a level not listed, it returns
// without a log line; an empty list therefore sends nothing.
void TvkAnalyticsController::SendLevelReachedEvent() {
    if (!EnsureAnalyticsControllerIsInitialized()) return;
    TvkGameController* cycle = TvkGameController::Instance();
    if (!cycle) return;
    const int level = cycle->CurrentLevelValue();
    const auto& listed = _levelsNumbersForSendingLevelReachedEvent;
    if (std::find(listed.begin(), listed.end(), level) == listed.end()) return;
    TvkLogger::Log(fmt::format("Sending Level Reached event for level {0}", level));
    FanOut([&](TvkAnalyticsAdapterBase& a) { a.SendLevelReachedEvent(level); });
}

} // namespace varnok
