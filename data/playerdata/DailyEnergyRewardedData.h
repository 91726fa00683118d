#pragma once

#include <cstdint>

namespace varnok {

// Energy claimed through ads on one day. Kept in no saved record.
struct DailyEnergyRewardedData {
    int64_t Timestamp = 0;
    int ClaimCount = 0;
};

} // namespace varnok
