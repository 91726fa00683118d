#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Image {
public:
    // Writes RGBA pixels (top row first) as a PNG; false when the file cannot be written.
    static bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);
};

} // namespace engine
