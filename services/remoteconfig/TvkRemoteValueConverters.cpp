#include "services/remoteconfig/TvkRemoteValueConverters.h"

#include "services/analytics/AnalyticsParameterParsing.h"

#include <stdexcept>

namespace varnok {

std::vector<std::string> TvkRemoteValueConverters::GetStringArrayValue(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        pieces.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return pieces;
}

std::vector<int> TvkRemoteValueConverters::GetIntArrayValue(const std::string& text) {
    std::vector<int> out;
    for (const auto& piece : GetStringArrayValue(text)) {
        auto v = AnalyticsParameterParsing::ParseInt32(piece);
        if (!v) throw std::invalid_argument("\"" + piece + "\" is not a whole number");
        out.push_back(*v);
    }
    return out;
}

std::vector<float> TvkRemoteValueConverters::GetFloatArrayValue(const std::string& text) {
    std::vector<float> out;
    for (const auto& piece : GetStringArrayValue(text)) {
        auto v = AnalyticsParameterParsing::ParseDouble(piece);
        if (!v) throw std::invalid_argument("\"" + piece + "\" is not a number");
        out.push_back(static_cast<float>(*v));
    }
    return out;
}

} // namespace varnok
