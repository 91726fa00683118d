#include "platform/ProgressionAnalyticsService.h"

#include "engine/Debug.h"

namespace platform {

namespace {
using Slot = ServiceSlot<ProgressionAnalyticsService, StandInProgressionAnalyticsService>;
}

ProgressionAnalyticsService& ProgressionAnalyticsService::Current() { return Slot::Get(); }
void ProgressionAnalyticsService::SetCurrent(std::shared_ptr<ProgressionAnalyticsService> service) {
    Slot::Set(std::move(service));
}

std::string ToString(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Undefined: return "Undefined";
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
    }
    return "Undefined";
}

// Counts the refusal as a side effect, so call it once per event.
bool StandInProgressionAnalyticsService::Accepts() {
    if (_initialized) return true;
    ++_dropped;
    return false;
}

void StandInProgressionAnalyticsService::NewDesignEvent(const std::string& eventId, float value, const Fields& fields) {
    if (!Accepts()) return;
    nlohmann::ordered_json record;
    record["design"] = eventId;
    record["value"] = value;
    // Made an object up front, so an event without fields records {} and not null.
    nlohmann::ordered_json custom = nlohmann::ordered_json::object();
    for (const auto& [key, field] : fields) {
        // Visiting keeps the type held by the variant: a number stays a JSON number and is not
        // quoted. If a key occurs twice, the later value replaces the earlier.
        std::visit([&](const auto& v) { custom[key] = v; }, field);
    }
    record["fields"] = custom;
    _journal.Append(std::move(record));
}

void StandInProgressionAnalyticsService::NewProgressionEvent(ProgressionStatus status, const std::vector<std::string>& layers) {
    if (!Accepts()) return;
    // A wrong layer count is warned about and not recorded, but it does not add to the dropped
    // count.
    if (layers.empty() || layers.size() > 3) {
        engine::Debug::LogWarning("A progression event takes one to three layers.");
        return;
    }
    nlohmann::ordered_json record;
    record["progression"] = ToString(status);
    record["layers"] = layers;
    _journal.Append(std::move(record));
}

} // namespace platform
