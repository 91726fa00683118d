#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace varnok {

// Turning save texts into JSON values and back.
class JsonText {
public:
    using Json = nlohmann::ordered_json;

    // The deepest nesting a save text may have before it counts as unreadable.
    static constexpr int MaxDepth = 100;

    // Parses a text, keeping every member of an object in order even when a name repeats, so
    // that a reader can decide what a repeated member means (a currency named twice adds up).
    // A text that is not JSON, or is nested deeper than MaxDepth, throws JsonFormatError.
    static Json Parse(std::string_view text);

    // Compact text: no line breaks or indentation. Text that is not valid UTF-8 is written with
    // replacement characters rather than failing, so a save can always be written.
    static std::string Dump(const Json& value);

    // A float as a JSON number in its shortest form (0.1f is written 0.1). NaN is written as 0
    // and the infinities as the largest finite floats: a JSON text cannot hold them, and a
    // number that reads back is worth more than a save that does not.
    static Json Float(float value);
};

} // namespace varnok
