/*
 * Formats numbers and text for display and clamps integers; each function works from its arguments
 * alone.
 */
#include "core/utils/IntegerExtensions.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fmt/format.h>
#include <sstream>

namespace varnok {

std::string IntegerExtensions::AsAbbreviated(int n) {
    // In 64 bits, so the magnitude of the smallest int does not overflow.
    const int64_t m = std::llabs(static_cast<int64_t>(n));
    std::string body;
    if (m < 1000) {
        body = std::to_string(m);
    } else if (m < 1000000) {
        body = fmt::format("{:.2f}K", static_cast<float>(m) / 1000.0f);
    } else if (m <= 999999999) {
        body = fmt::format("{:.2f}M", static_cast<float>(m) / 1000000.0f);
    } else {
        body = fmt::format("{:.2f}B", static_cast<float>(m) / 1000000000.0f);
    }
    // The ranges above test the magnitude, so the sign is put back here: -2147483648 gives
    // "-2.15B".
    return n < 0 ? "-" + body : body;
}

std::string IntegerExtensions::FormatToMmss(int seconds) {
    // Division truncates toward zero, so a negative time with a remainder goes one minute lower
    // and the rest stays within 0 to 59: -5 gives minute -1 and rest 55.
    const int minutes = seconds / 60 - ((seconds % 60 != 0 && seconds < 0) ? 1 : 0);
    const int rest = seconds - 60 * minutes;
    return fmt::format("{:02} : {:02}", minutes, rest);
}

int IntegerExtensions::ClampBetween(int n, int min, int max) {
    if (n > max) return max;
    if (n < min) return min;
    return n;
}

std::string StringExtensions::ToFirstLettersUpper(const std::string& text) {
    std::string out;
    std::string word;
    std::stringstream ss(text);
    bool first = true;
    while (std::getline(ss, word, ' ')) {
        // Repeated or leading spaces yield empty words; skipping them leaves single spaces between
        // words in the result.
        if (word.empty()) continue;
        for (std::size_t i = 0; i < word.size(); ++i) {
            // std::toupper and std::tolower are undefined for negative values other than EOF,
            // which a plain char may hold.
            unsigned char c = static_cast<unsigned char>(word[i]);
            word[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
        }
        if (!first) out += ' ';
        out += word;
        first = false;
    }
    return out;
}

} // namespace varnok
