/*
 * Encodes RGBA pixels as an opaque PNG in memory and hands the finished bytes to AtomicFile, so a
 * failed encode leaves the path untouched.
 */
#include "engine/Image.h"

#include "engine/AtomicFile.h"

#include <stb/stb_image_write.h>

namespace engine {

bool Image::WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    // Widening before multiplying keeps large sizes from overflowing int; a 2 by 2 image needs 16
    // bytes, and surplus bytes are ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return false;
    // Opaque output: a screenshot should not show through.
    std::vector<uint8_t> opaque = rgba;
    for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    std::string png;
    auto append = [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size)); };
    if (stbi_write_png_to_func(append, &png, width, height, 4, opaque.data(), width * 4) == 0) return false;
    std::string error;
    return AtomicFile::Write(path, png, error);
}

} // namespace engine
