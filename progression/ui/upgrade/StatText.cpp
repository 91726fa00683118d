/*
 * Turns stat values into display text and puts that text into configured descriptions.
 */
#include "progression/ui/upgrade/StatText.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace varnok {

// For 2.97 the float form rounds to "3.0", while the whole number form drops the fraction and
// gives "2".
std::string StatText::Value(float value, bool asFloat) {
    if (asFloat) return fmt::format("{:.1f}", value);
    return std::to_string(static_cast<long long>(std::trunc(value)));
}

std::string StatText::Shortest(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

std::string StatText::Fill(const std::string& description, const std::string& text) {
    static const std::string placeholder = "{0}";
    std::string out;
    size_t from = 0;
    // The search resumes behind the placeholder in the description, so a "{0}" inside the inserted
    // text is left as it is.
    for (size_t at = description.find(placeholder); at != std::string::npos; at = description.find(placeholder, from)) {
        out.append(description, from, at - from).append(text);
        from = at + placeholder.size();
    }
    return out.append(description, from, std::string::npos);
}

} // namespace varnok
