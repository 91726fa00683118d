#pragma once

#include <string>
#include <vector>

namespace varnok {

// Reads list values that arrive from remote configuration as comma-separated text.
class TvkRemoteValueConverters {
public:
    // Splits at every ","; empty pieces are kept.
    static std::vector<std::string> GetStringArrayValue(const std::string& text);
    // Each piece a 32-bit integer; std::invalid_argument names a piece that is not one.
    static std::vector<int> GetIntArrayValue(const std::string& text);
    // Each piece a number in the invariant format; std::invalid_argument names a bad piece.
    static std::vector<float> GetFloatArrayValue(const std::string& text);
};

} // namespace varnok
