#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace varnok {

// JSON text for files people edit: two-space indentation, but an object or array that fits on
// one line stays on it, so a wave or a stat reads as one line.
class ReadableJson {
public:
    static std::string Dump(const nlohmann::ordered_json& value, size_t lineWidth = 110);
};

} // namespace varnok
