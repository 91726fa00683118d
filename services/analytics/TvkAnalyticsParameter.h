#pragma once

#include <string>

namespace varnok {

// One named parameter of a custom event. Numbers travel as their decimal text and are typed
// by the adapters.
class TvkAnalyticsParameter {
public:
    TvkAnalyticsParameter(std::string parameterKey, std::string parameterValue)
        : _parameterKey(std::move(parameterKey)), _parameterValue(std::move(parameterValue)) {}

    const std::string& ParameterKey() const { return _parameterKey; }
    const std::string& ParameterValue() const { return _parameterValue; }

    friend bool operator==(const TvkAnalyticsParameter&, const TvkAnalyticsParameter&) = default;

private:
    std::string _parameterKey;
    std::string _parameterValue;
};

} // namespace varnok
