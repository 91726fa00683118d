/*
 * Parses hex colour text into float channels, and passes a data field's bad text to that field as
 * its error.
 */
#include "engine/render/Color.h"

#include "engine/DataNode.h"

#include <stdexcept>
#include <string>

namespace engine {

Color Color::FromHex(std::string_view hex) {
    auto bad = [&] { return std::invalid_argument("Not a colour: \"" + std::string(hex) + "\""); };
    // The length is settled first, so the byte reads below stay inside the text.
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) throw bad();
    auto nibble = [&](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        throw bad();
    };
    auto byte = [&](size_t i) { return static_cast<float>(nibble(hex[i]) * 16 + nibble(hex[i + 1])) / 255.0f; };
    // "#ff8000" gives 1, 128/255 (about 0.502) and 0, with alpha 1 because no fourth pair is
    // present.
    return {byte(1), byte(3), byte(5), hex.size() == 9 ? byte(7) : 1.0f};
}

Color Color::FromField(const DataNode& field) {
    const std::string text = field.String();
    try {
        return FromHex(text);
    } catch (const std::invalid_argument& e) {
        field.Fail(e.what());
    }
}

} // namespace engine
