#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

namespace varnok {

class JsonReader;

// The weekly-login quest: the UTC midnight its week began and the days claimed since.
struct PersistentWeeklyLoginQuestData {
    int64_t StartTimestamp = 0;
    std::vector<int> ClaimedDays;

    PersistentWeeklyLoginQuestData() { ClaimedDays.reserve(7); }
    friend bool operator==(const PersistentWeeklyLoginQuestData&, const PersistentWeeklyLoginQuestData&) = default;
};

void to_json(nlohmann::ordered_json& j, const PersistentWeeklyLoginQuestData& value);
void ReadFrom(const JsonReader& reader, PersistentWeeklyLoginQuestData& value);

} // namespace varnok
