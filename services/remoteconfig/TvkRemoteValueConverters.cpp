/*
 * Cuts comma-separated text into pieces and, for the number lists, parses each piece in order.
 * Both number readers share one template, and the first unreadable piece throws, so a caller gets
 * a whole list or none.
 */
#include "services/remoteconfig/TvkRemoteValueConverters.h"

#include "services/analytics/AnalyticsParameterParsing.h"

#include <stdexcept>

namespace varnok {

std::vector<std::string> TvkRemoteValueConverters::GetStringArrayValue(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // For "1,,3" the commas at 1 and 2 give "1", "" and "3"; empty text gives one empty piece,
        // not an empty list.
        pieces.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return pieces;
}

namespace {
// Each comma-separated piece of `text` read by `parse`; a piece it cannot read throws
// std::invalid_argument saying it "is not " `what`.
template <class T, class Parse>
std::vector<T> PiecesAs(const std::string& text, Parse parse, const char* what) {
    std::vector<T> out;
    for (const auto& piece : TvkRemoteValueConverters::GetStringArrayValue(text)) {
        const auto v = parse(piece);
        if (!v) throw std::invalid_argument("\"" + piece + "\" is not " + what);
        // For the float list this narrows the parsed number to float.
        out.push_back(static_cast<T>(*v));
    }
    return out;
}
} // namespace

std::vector<int> TvkRemoteValueConverters::GetIntArrayValue(const std::string& text) {
    return PiecesAs<int>(text, AnalyticsParameterParsing::ParseInt32, "a whole number");
}

std::vector<float> TvkRemoteValueConverters::GetFloatArrayValue(const std::string& text) {
    return PiecesAs<float>(text, AnalyticsParameterParsing::ParseDouble, "a number");
}

} // namespace varnok
