#pragma once

#include <string>

namespace varnok {

// How the upgrade screens write stat numbers.
struct StatText {
    // One decimal ("0.0") or the value truncated to a whole number.
    static std::string Value(float value, bool asFloat);
    // The shortest text that reads back as the same float, with '.' on every device.
    static std::string Shortest(float value);
    // Every "{0}" of a configured description replaced by the text. The description is data,
    // never a format string.
    static std::string Fill(const std::string& description, const std::string& text);
};

} // namespace varnok
