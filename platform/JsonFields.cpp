/*
 * Wraps one JSON object and hands out its members as checked C++ values, with a caller-supplied
 * fallback for those that are absent. A getter looks its key up, returns the fallback when it is
 * missing, and otherwise tests the kind and range before converting. Failed checks go through
 * Fail, which throws with the path text built up by nested Object calls. The wrapped object is
 * held by reference, so the JSON document must outlive this reader and the readers made from it.
 */
#include "platform/JsonFields.h"

#include <cmath>
#include <cstdint>

namespace platform {

namespace {
const nlohmann::json& EmptyObject() {
    // Static, because readers keep a reference to it after the call that picked it has returned.
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}
} // namespace

JsonFields::JsonFields(const nlohmann::json& object, std::string where)
    : _object(object.is_object() ? object : EmptyObject()), _where(std::move(where)) {
    // Null counts as an empty object, so its members take their fallbacks; a list, text or number
    // is refused. The message uses _where, since the parameter has been moved from.
    if (!object.is_object() && !object.is_null()) throw engine::ResourceError(_where + ": expected an object");
}

void JsonFields::Fail(const std::string& key, const std::string& expectation) const {
    throw engine::ResourceError(_where + ": member \"" + key + "\" must be " + expectation);
}

double JsonFields::Number(const std::string& key, double fallback, double min, double max) const {
    auto it = _object.find(key);
    if (it == _object.end()) return fallback;
    if (!it->is_number()) Fail(key, "a number");
    const double v = it->get<double>();
    // NaN compares false with both limits, so the range test alone would let it through.
    if (!std::isfinite(v) || v < min || v > max) {
        Fail(key, "a number from " + nlohmann::json(min).dump() + " to " + nlohmann::json(max).dump());
    }
    return v;
}

int JsonFields::Int(const std::string& key, int fallback, int min, int max) const {
    auto it = _object.find(key);
    if (it == _object.end()) return fallback;
    // A number written as 3.0 is stored as floating point and is refused here, although Number
    // accepts it.
    if (!it->is_number_integer()) Fail(key, "a whole number");
    const auto v = it->get<long long>();
    // Checked on the wide value before narrowing: 3000000000 fails the max test here instead of
    // wrapping in the cast.
    if (v < min || v > max) Fail(key, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    return static_cast<int>(v);
}

bool JsonFields::Bool(const std::string& key, bool fallback) const {
    auto it = _object.find(key);
    if (it == _object.end()) return fallback;
    if (!it->is_boolean()) Fail(key, "true or false");
    return it->get<bool>();
}

std::string JsonFields::String(const std::string& key, const std::string& fallback) const {
    auto it = _object.find(key);
    if (it == _object.end()) return fallback;
    if (!it->is_string()) Fail(key, "a text");
    return it->get<std::string>();
}

std::string JsonFields::RequiredString(const std::string& key) const {
    // Tests presence only: an empty text passes, and the "" fallback below is not reached.
    if (!_object.contains(key)) Fail(key, "present");
    return String(key, "");
}

std::vector<std::string> JsonFields::Strings(const std::string& key, std::vector<std::string> fallback) const {
    auto it = _object.find(key);
    if (it == _object.end()) return fallback;
    if (!it->is_array()) Fail(key, "a list of texts");
    std::vector<std::string> out;
    for (const auto& e : *it) {
        if (!e.is_string()) Fail(key, "a list of texts");
        out.push_back(e.get<std::string>());
    }
    return out;
}

std::vector<int> JsonFields::Ints(const std::string& key, std::vector<int> fallback) const {
    auto it = _object.find(key);
    if (it == _object.end()) return fallback;
    if (!it->is_array()) Fail(key, "a list of whole numbers");
    std::vector<int> out;
    for (const auto& e : *it) {
        if (!e.is_number_integer()) Fail(key, "a list of whole numbers");
        const auto v = e.get<long long>();
        // An element that does not fit an int rejects the whole list, with the same message as a
        // wrong kind.
        if (v < INT32_MIN || v > INT32_MAX) Fail(key, "a list of whole numbers");
        out.push_back(static_cast<int>(v));
    }
    return out;
}

JsonFields JsonFields::Object(const std::string& key) const {
    auto it = _object.find(key);
    // The path still grows for an absent object, so a later failure inside it names the full
    // route, such as "file.a.b". A member that is present but null fails below, unlike a null
    // given to the constructor.
    if (it == _object.end()) return JsonFields(EmptyObject(), _where + "." + key);
    if (!it->is_object()) Fail(key, "an object");
    return JsonFields(*it, _where + "." + key);
}

} // namespace platform
