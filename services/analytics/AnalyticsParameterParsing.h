#pragma once

#include "services/analytics/TvkAnalyticsParameter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varnok {

// Types the parameter texts of custom events for the services. Numbers are read in the
// invariant format (a point as decimal separator), whatever the machine's locale.
class AnalyticsParameterParsing {
public:
    // A whole number with an optional sign and surrounding blanks; nullopt otherwise or out of range.
    static std::optional<int64_t> ParseInt64(const std::string& text);
    static std::optional<int32_t> ParseInt32(const std::string& text);
    // A finite decimal number, with optional exponent; nullopt otherwise.
    static std::optional<double> ParseDouble(const std::string& text);

    // The parameters with each key once: a repeated key keeps its first value and is
    // reported with a warning naming the event.
    static std::vector<TvkAnalyticsParameter> UniqueByKey(const std::vector<TvkAnalyticsParameter>& parameters,
                                                          const std::string& eventKey);
};

} // namespace varnok
