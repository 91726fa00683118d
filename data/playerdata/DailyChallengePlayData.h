#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

namespace varnok {

class JsonReader;

// How often the daily challenge has been played on the UTC day that starts at Utc00.
struct DailyChallengePlayData {
    int64_t Utc00 = 0;
    int PlayCount = 0;

    friend bool operator==(const DailyChallengePlayData&, const DailyChallengePlayData&) = default;
};

void to_json(nlohmann::ordered_json& j, const DailyChallengePlayData& value);
void ReadFrom(const JsonReader& reader, DailyChallengePlayData& value);

} // namespace varnok
