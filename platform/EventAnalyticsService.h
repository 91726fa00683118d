#pragma once

#include "platform/EventJournal.h"
#include "platform/ServiceSlot.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// The named-event analytics service: events with a name and named parameters.
class EventAnalyticsService {
public:
    using Value = std::variant<std::string, int64_t, double>;
    struct Parameter {
        std::string name;
        Value value;
    };

    virtual ~EventAnalyticsService() = default;
    // The service's own name of the parameter that identifies an item.
    virtual std::string ItemIdParameterName() const = 0;
    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;

    static EventAnalyticsService& Current();
    static void SetCurrent(std::shared_ptr<EventAnalyticsService> service);
};

// Stand-in: every event becomes a line of "analytics-events.jsonl" in the data folder.
class StandInEventAnalyticsService : public EventAnalyticsService {
public:
    static constexpr const char* FileName = "analytics-events.jsonl";

    StandInEventAnalyticsService() : _journal(FileName) {}
    std::string ItemIdParameterName() const override { return "item_id"; }
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;

    const EventJournal& Journal() const { return _journal; }

private:
    EventJournal _journal;
};

} // namespace platform
