/*
 * Writes JSON recursively: a value that fits is written flat, otherwise its brackets open and each
 * child goes on its own line, two spaces deeper.
 */
#include "data/tools/ReadableJson.h"

namespace varnok {

namespace {
void Write(const nlohmann::ordered_json& value, size_t indent, size_t lineWidth, std::string& out) {
    const std::string flat = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Scalars and empty containers stay flat at any length. The width counts the indentation and
    // the flat text, but not a key before it or a comma after it: at width 110 and indent 4, 106
    // characters still fit.
    if (!value.is_structured() || value.empty() || indent + flat.size() <= lineWidth) {
        out += flat;
        return;
    }
    const std::string inner(indent + 2, ' ');
    const bool object = value.is_object();
    out += object ? "{\n" : "[\n";
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out += ",\n";
        first = false;
        out += inner;
        if (object) out += nlohmann::ordered_json(it.key()).dump() + ": ";
        Write(it.value(), indent + 2, lineWidth, out);
    }
    out += "\n" + std::string(indent, ' ') + (object ? "}" : "]");
}
} // namespace

std::string ReadableJson::Dump(const nlohmann::ordered_json& value, size_t lineWidth) {
    std::string out;
    Write(value, 0, lineWidth, out);
    return out + "\n";
}

} // namespace varnok
