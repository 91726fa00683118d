#pragma once

#include "platform/EventJournal.h"
#include "platform/ServiceSlot.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

std::string ToString(ProgressionStatus status);

// The design and progression analytics service: colon-separated design events with a value
// and custom fields, and progression events of one to three layers.
class ProgressionAnalyticsService {
public:
    using FieldValue = std::variant<std::string, int, double>;
    using Fields = std::vector<std::pair<std::string, FieldValue>>;

    virtual ~ProgressionAnalyticsService() = default;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void NewDesignEvent(const std::string& eventId, float value, const Fields& fields) = 0;
    // Takes one to three layers.
    virtual void NewProgressionEvent(ProgressionStatus status, const std::vector<std::string>& layers) = 0;

    static ProgressionAnalyticsService& Current();
    static void SetCurrent(std::shared_ptr<ProgressionAnalyticsService> service);
};

// Stand-in: every event becomes a line of "analytics-progression.jsonl" in the data folder.
// Like the service, it drops what comes before it has been initialised.
class StandInProgressionAnalyticsService : public ProgressionAnalyticsService {
public:
    static constexpr const char* FileName = "analytics-progression.jsonl";

    StandInProgressionAnalyticsService() : _journal(FileName) {}
    void Initialize() override { _initialized = true; }
    bool IsInitialized() const override { return _initialized; }
    void NewDesignEvent(const std::string& eventId, float value, const Fields& fields) override;
    void NewProgressionEvent(ProgressionStatus status, const std::vector<std::string>& layers) override;

    const EventJournal& Journal() const { return _journal; }
    int DroppedCount() const { return _dropped; }

private:
    bool Accepts();
    EventJournal _journal;
    bool _initialized = false;
    int _dropped = 0;
};

} // namespace platform
