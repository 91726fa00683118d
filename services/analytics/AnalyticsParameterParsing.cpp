/*
 * Turns parameter texts into numbers and removes repeated keys before an event goes to a service.
 * Both number readers first normalise the text through Number, then accept it only if from_chars
 * consumes all of it. Failure is an empty optional, which lets a caller try one type after
 * another.
 */
#include "services/analytics/AnalyticsParameterParsing.h"

#include "core/logger/TvkLogger.h"

#include <charconv>
#include <cmath>
#include <set>
#include <string_view>

namespace varnok {

namespace {
// Blanks trimmed and a leading '+' dropped; from_chars takes only '-'.
std::string_view Number(const std::string& text) {
    std::string_view s(text);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    // "+5" becomes "5", while "+-5" keeps its plus so that from_chars rejects it instead of
    // reading -5. A lone "+" is kept and rejected too.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    return s;
}

template <class T>
std::optional<T> ParseWhole(const std::string& text) {
    std::string_view s = Number(text);
    if (s.empty()) return std::nullopt;
    T value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops at the first character it can't use, so "12.5" reads as 12 with ".5" left
    // over; the end check turns that into a failure. Overflow is reported through ec.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}
} // namespace

std::optional<int64_t> AnalyticsParameterParsing::ParseInt64(const std::string& text) { return ParseWhole<int64_t>(text); }
std::optional<int32_t> AnalyticsParameterParsing::ParseInt32(const std::string& text) { return ParseWhole<int32_t>(text); }

std::optional<double> AnalyticsParameterParsing::ParseDouble(const std::string& text) {
    std::string_view s = Number(text);
    if (s.empty()) return std::nullopt;
    double value = 0.0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // from_chars also reads "inf" and "nan" as numbers, so the finite check is what refuses them.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::vector<TvkAnalyticsParameter> AnalyticsParameterParsing::UniqueByKey(const std::vector<TvkAnalyticsParameter>& parameters,
                                                                          const std::string& eventKey) {
    std::vector<TvkAnalyticsParameter> out;
    std::set<std::string> seen;
    for (const auto& p : parameters) {
        // The order of first appearance is kept, so entries a caller puts in front win over later
        // ones with the same key.
        if (!seen.insert(p.ParameterKey()).second) {
            TvkLogger::LogWarning("Analytics event " + eventKey + " repeats the parameter " + p.ParameterKey() +
                                  "; its first value is sent.");
            continue;
        }
        out.push_back(p);
    }
    return out;
}

} // namespace varnok
