#pragma once

#include <string>

namespace varnok {

class IntegerExtensions {
public:
    // 999 -> "999", 1000 -> "1.00K", 1000000 -> "1.00M", -2500 -> "-2.50K".
    static std::string AsAbbreviated(int n);
    // 65 -> "01 : 05".
    static std::string FormatToMmss(int seconds);
    static int ClampBetween(int n, int min, int max);
};

class StringExtensions {
public:
    // Each blank-separated word with its first letter upper case and the rest lower case.
    static std::string ToFirstLettersUpper(const std::string& text);
};

} // namespace varnok
