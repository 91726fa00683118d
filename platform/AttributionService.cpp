/*
 * Writes attribution calls to a journal: each call fills one JSON object and appends it, with the
 * keys in the order they are set here.
 */
#include "platform/AttributionService.h"

namespace platform {

namespace {
using Slot = ServiceSlot<AttributionService, StandInAttributionService>;
}

AttributionService& AttributionService::Current() { return Slot::Get(); }
void AttributionService::SetCurrent(std::shared_ptr<AttributionService> service) { Slot::Set(std::move(service)); }

void StandInAttributionService::Start(const Config& config) {
    _started = true;
    nlohmann::ordered_json record;
    record["start"] = config.environment;
    record["appTokenGiven"] = !config.appToken.empty();
    _journal.Append(std::move(record));
}

// Does not consult _started, so an event tracked before Start is recorded too.
void StandInAttributionService::TrackEvent(const std::string& eventToken) {
    nlohmann::ordered_json record;
    record["event"] = eventToken;
    _journal.Append(std::move(record));
}

void StandInAttributionService::TrackAdRevenue(const AdRevenue& revenue) {
    nlohmann::ordered_json record;
    // The first key tells the kinds of record apart: start, event or adRevenue, which here holds
    // the revenue's source.
    record["adRevenue"] = revenue.source;
    record["revenue"] = revenue.revenue;
    record["currency"] = revenue.currency;
    record["impressionCount"] = revenue.impressionCount;
    record["network"] = revenue.network;
    record["unit"] = revenue.unit;
    record["placement"] = revenue.placement;
    _journal.Append(std::move(record));
}

} // namespace platform
