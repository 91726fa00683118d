/*
 * Reads typed values out of a JSON tree while tracking the path to each one, so that an error
 * names the exact place. Member and Elements step down to inner readers that carry the longer path
 * and the same list of mends; the value methods check the kind and convert, and the Read overloads
 * join both steps. A wrong kind throws through Fail, while an absent member just leaves the
 * caller's field as it was.
 */
#include "data/json/JsonReader.h"

#include <cmath>
#include <limits>

namespace varnok {

namespace {

// Folds only the letters A to Z, independent of locale; other bytes must match exactly.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

const char* KindName(const nlohmann::ordered_json& v) { return v.type_name(); }

// Whole numbers, also when written with a fraction of zero (5.0).
template <class T>
T WholeNumber(const JsonReader& r, const char* expected) {
    const auto& v = r.Value();
    // This test comes first because the library counts unsigned numbers as integers too, and a
    // value above the int64_t range must not go through the signed branch.
    if (v.is_number_unsigned()) {
        auto n = v.get<uint64_t>();
        if (n <= static_cast<uint64_t>(std::numeric_limits<T>::max())) return static_cast<T>(n);
        r.Fail(std::string("the number is too large for ") + expected);
    }
    if (v.is_number_integer()) {
        auto n = v.get<int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (n < 0) r.Fail(std::string("expected ") + expected + ", found a negative number");
            return static_cast<T>(n);
        } else {
            if (n >= std::numeric_limits<T>::min() && n <= std::numeric_limits<T>::max()) return static_cast<T>(n);
            r.Fail(std::string("the number is out of range for ") + expected);
        }
    }
    if (v.is_number_float()) {
        // For a 32-bit integer 5.0 gives 5 and 2147483647.0 still fits, while 5.5 and 2147483648.0
        // fail. The range is tested before the cast because casting a double outside it is
        // undefined.
        double d = v.get<double>();
        // The upper bound is max + 1, which a double holds exactly for every type used here.
        if (std::isfinite(d) && d == std::floor(d) && d >= static_cast<double>(std::numeric_limits<T>::min()) &&
            d < static_cast<double>(std::numeric_limits<T>::max()) + 1.0) {
            return static_cast<T>(d);
        }
        r.Fail(std::string("expected ") + expected + ", found " + v.dump());
    }
    r.Fail(std::string("expected ") + expected + ", found " + KindName(v));
}

} // namespace

void JsonReader::Fail(const std::string& problem) const {
    throw JsonFormatError((_path.empty() ? std::string("the save") : _path) + ": " + problem, _path, problem);
}

// Mending is possible only when the reader was given a list to note it in; without one the same
// problem is an error and throws.
void JsonReader::NoteMend(const std::string& what) const {
    if (!_mends) Fail(what);
    _mends->push_back((_path.empty() ? std::string("the save") : _path) + ": " + what);
}

JsonReader JsonReader::Inner(const Json& value, const std::string& name) const {
    return JsonReader(value, _path.empty() ? name : _path + "." + name, _mends);
}

void JsonReader::ExpectObject() const {
    if (!_value->is_object()) Fail(std::string("expected an object, found ") + KindName(*_value));
}

// Among members whose names match without regard to case the last one wins, even over an exact
// match: {"amount": 2, "Amount": 1} gives 1. On a value that is not an object the member counts as
// absent, so record readers call ExpectObject first to avoid silently keeping defaults.
std::optional<JsonReader> JsonReader::Member(std::string_view name) const {
    if (!_value->is_object()) return std::nullopt;
    const Json* found = nullptr;
    for (auto it = _value->begin(); it != _value->end(); ++it) {
        if (it.key() == name || SameNameIgnoringCase(it.key(), name)) found = &it.value();
    }
    if (!found) return std::nullopt;
    // The path takes the name that was asked for, not the spelling found in the JSON.
    return Inner(*found, std::string(name));
}

std::vector<JsonReader> JsonReader::Elements() const {
    std::vector<JsonReader> list;
    if (_value->is_null()) return list;
    if (!_value->is_array()) Fail(std::string("expected a list, found ") + KindName(*_value));
    list.reserve(_value->size());
    // The index joins the path without a dot: the third element of "inventory._items" is
    // "inventory._items[2]", and its member becomes "inventory._items[2].amount".
    for (size_t i = 0; i < _value->size(); ++i) list.push_back(JsonReader((*_value)[i], _path + "[" + std::to_string(i) + "]", _mends));
    return list;
}

int JsonReader::Int32() const { return WholeNumber<int32_t>(*this, "a 32-bit integer"); }
int64_t JsonReader::Int64() const { return WholeNumber<int64_t>(*this, "a 64-bit integer"); }
uint64_t JsonReader::UInt64() const { return WholeNumber<uint64_t>(*this, "an unsigned 64-bit integer"); }

// Whole numbers are accepted as well, and precision beyond a float is rounded away.
float JsonReader::Float() const {
    if (!_value->is_number()) Fail(std::string("expected a number, found ") + KindName(*_value));
    double d = _value->get<double>();
    // Beyond the float range a stored number becomes the largest float rather than infinity.
    if (d > std::numeric_limits<float>::max()) return std::numeric_limits<float>::max();
    if (d < std::numeric_limits<float>::lowest()) return std::numeric_limits<float>::lowest();
    return static_cast<float>(d);
}

bool JsonReader::Bool() const {
    if (!_value->is_boolean()) Fail(std::string("expected true or false, found ") + KindName(*_value));
    return _value->get<bool>();
}

std::optional<std::string> JsonReader::Text() const {
    if (_value->is_null()) return std::nullopt;
    if (!_value->is_string()) Fail(std::string("expected a text, found ") + KindName(*_value));
    return _value->get<std::string>();
}

// In this and the other number and bool overloads, null is not the same as absent: an absent
// member keeps the field, but a null one fails as the wrong kind.
void JsonReader::Read(std::string_view name, int& field) const {
    if (auto m = Member(name)) field = m->Int32();
}
void JsonReader::Read(std::string_view name, int64_t& field) const {
    if (auto m = Member(name)) field = m->Int64();
}
void JsonReader::Read(std::string_view name, uint64_t& field) const {
    if (auto m = Member(name)) field = m->UInt64();
}
void JsonReader::Read(std::string_view name, float& field) const {
    if (auto m = Member(name)) field = m->Float();
}
void JsonReader::Read(std::string_view name, bool& field) const {
    if (auto m = Member(name)) field = m->Bool();
}
// Here null is a valid value and clears the field.
void JsonReader::Read(std::string_view name, std::optional<std::string>& field) const {
    if (auto m = Member(name)) field = m->Text();
}
void JsonReader::Read(std::string_view name, std::string& field) const {
    // A plain string cannot hold "no text", so null becomes the empty string; an absent member
    // still keeps the old text.
    if (auto m = Member(name)) field = m->Text().value_or(std::string());
}

} // namespace varnok
