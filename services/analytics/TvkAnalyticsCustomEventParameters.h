/*
 * Carries one custom event from the code that builds it to the adapters that translate it. All
 * fields are set by the constructor and can only be read afterwards, so each adapter in the
 * fan-out sees the same event. Numbers in the additional parameters are texts; the event value
 * alone is numeric.
 */
#pragma once

#include "services/analytics/TvkAnalyticsParameter.h"

#include <optional>
#include <string>
#include <vector>

namespace varnok {

// A custom analytics event as every sender builds it.
class TvkAnalyticsCustomEventParameters {
public:
    // The event value that means "no value".
    static constexpr float NoValue = -99999.0f;

    // The strings and the parameter list are taken by value and moved into the fields, so the
    // event owns its data and may outlive the caller's variables.
    TvkAnalyticsCustomEventParameters(std::string eventKey, std::string firstCategory, std::string secondCategory,
                                      std::optional<std::string> thirdCategory = std::nullopt,
                                      std::optional<std::string> fourthCategory = std::nullopt, float eventValue = NoValue,
                                      std::vector<TvkAnalyticsParameter> additionalParameters = {})
        : _eventKey(std::move(eventKey)), _firstCategory(std::move(firstCategory)),
          _secondCategory(std::move(secondCategory)), _thirdCategory(std::move(thirdCategory)),
          _fourthCategory(std::move(fourthCategory)), _eventValue(eventValue),
          _additionalParameters(std::move(additionalParameters)) {}

    const std::string& EventKey() const { return _eventKey; }
    const std::string& FirstCategory() const { return _firstCategory; }
    const std::string& SecondCategory() const { return _secondCategory; }
    const std::optional<std::string>& ThirdCategory() const { return _thirdCategory; }
    const std::optional<std::string>& FourthCategory() const { return _fourthCategory; }
    // Compare with NoValue before using it as a number. The constant is a whole number that float
    // holds exactly, so a plain equality test works.
    float EventValue() const { return _eventValue; }
    // May hold the same key more than once; nothing is checked or merged here.
    const std::vector<TvkAnalyticsParameter>& AdditionalParameters() const { return _additionalParameters; }

private:
    std::string _eventKey;
    std::string _firstCategory;
    std::string _secondCategory;
    std::optional<std::string> _thirdCategory;
    std::optional<std::string> _fourthCategory;
    float _eventValue;
    std::vector<TvkAnalyticsParameter> _additionalParameters;
};

} // namespace varnok
