/*
 * Turns each named event into one JSON record and leaves the time stamp and the writing to the
 * journal, while the slot holds the service in use.
 */
#include "platform/EventAnalyticsService.h"

namespace platform {

namespace {
using Slot = ServiceSlot<EventAnalyticsService, StandInEventAnalyticsService>;
}

EventAnalyticsService& EventAnalyticsService::Current() { return Slot::Get(); }
void EventAnalyticsService::SetCurrent(std::shared_ptr<EventAnalyticsService> service) { Slot::Set(std::move(service)); }

void StandInEventAnalyticsService::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    // An array of name and value pairs keeps the parameters' order and any repeated names.
    nlohmann::ordered_json params = nlohmann::ordered_json::array();
    for (const auto& p : parameters) {
        nlohmann::ordered_json entry;
        entry["name"] = p.name;
        // Stores text, integer or double under its own JSON type.
        std::visit([&](const auto& v) { entry["value"] = v; }, p.value);
        params.push_back(entry);
    }
    nlohmann::ordered_json record;
    record["event"] = name;
    record["parameters"] = params;
    _journal.Append(std::move(record));
}

} // namespace platform
