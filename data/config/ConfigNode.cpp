/*
 * Walks a parsed JSON document and converts its values to C++ types with checks. A node is a
 * pointer to one JSON value plus the file name and the path that led to it; stepping to a member
 * or element extends the path, so a failed read can name its field, as in "a.b[2]". The nodes do
 * not own the JSON, so the document must outlive them.
 */
#include "data/config/ConfigNode.h"

#include <cmath>
#include <limits>

namespace varnok {

// The root has an empty path, so its message holds just the file and the problem.
std::string DescribeField(const std::string& file, const std::string& path, const std::string& problem) {
    if (path.empty()) return file + ": " + problem;
    return file + ": field \"" + path + "\": " + problem;
}

ConfigNode::ConfigNode(const nlohmann::ordered_json& value, std::string file, std::string path)
    : _value(&value), _file(std::move(file)), _path(std::move(path)) {}

// Always throws; Int and other readers count on this and return nothing after it.
void ConfigNode::Fail(const std::string& problem) const { throw ConfigurationError(DescribeField(_file, _path, problem)); }

// A member whose value is null counts as present, and a value that is not an object has no
// members.
bool ConfigNode::Has(const std::string& member) const { return _value->is_object() && _value->contains(member); }

ConfigNode ConfigNode::operator[](const std::string& member) const {
    if (!_value->is_object()) Fail("must be an object");
    auto it = _value->find(member);
    const std::string path = _path.empty() ? member : _path + "." + member;
    // Thrown directly, because Fail would name the parent and not the missing member.
    if (it == _value->end()) throw ConfigurationError(DescribeField(_file, path, "is missing"));
    return ConfigNode(*it, _file, path);
}

std::optional<ConfigNode> ConfigNode::Find(const std::string& member) const {
    if (!Has(member)) return std::nullopt;
    return (*this)[member];
}

std::vector<ConfigNode> ConfigNode::Elements() const {
    if (!_value->is_array()) Fail("must be an array");
    std::vector<ConfigNode> out;
    out.reserve(_value->size());
    for (size_t i = 0; i < _value->size(); ++i) out.emplace_back((*_value)[i], _file, _path + "[" + std::to_string(i) + "]");
    return out;
}

std::vector<ConfigNode> ConfigNode::ElementsOf(const std::string& member) const {
    auto node = Find(member);
    // A missing or null member gives an empty list; a value of another kind still fails in
    // Elements.
    if (!node || node->Json().is_null()) return {};
    return node->Elements();
}

std::vector<std::pair<std::string, ConfigNode>> ConfigNode::Members() const {
    if (!_value->is_object()) Fail("must be an object");
    std::vector<std::pair<std::string, ConfigNode>> out;
    for (auto it = _value->begin(); it != _value->end(); ++it) {
        out.emplace_back(it.key(), ConfigNode(it.value(), _file, _path.empty() ? it.key() : _path + "." + it.key()));
    }
    return out;
}

std::string ConfigNode::String() const {
    if (!_value->is_string()) Fail("must be a text");
    return _value->get<std::string>();
}

std::optional<std::string> ConfigNode::OptionalString(const std::string& member) const {
    auto node = Find(member);
    // Unlike StringOr, this treats null the same as a missing member.
    if (!node || node->Json().is_null()) return std::nullopt;
    return node->String();
}

int ConfigNode::Int() const {
    if (_value->is_number_integer()) {
        const auto v = _value->get<long long>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) Fail("is out of the 32-bit range");
        return static_cast<int>(v);
    }
    if (_value->is_number_unsigned()) Fail("is out of the 32-bit range");
    if (_value->is_number_float()) {
        const double d = _value->get<double>();
        // A whole number written as a float passes: 3.0 gives 3, while 3.5 falls through to the
        // failure. The bound is 2^31, tested first because converting a double outside the int
        // range is undefined.
        if (std::floor(d) == d && std::abs(d) < 2147483648.0) return static_cast<int>(d);
    }
    Fail("must be a whole number");
}

float ConfigNode::Float() const {
    if (!_value->is_number()) Fail("must be a number");
    const double d = _value->get<double>();
    // Tested before narrowing: 1e39 fits a double but not a float.
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) Fail("must be a finite number");
    return static_cast<float>(d);
}

bool ConfigNode::Bool() const {
    if (!_value->is_boolean()) Fail("must be true or false");
    return _value->get<bool>();
}

// The fallbacks of this group stand in for an absent member alone; one that is present, even as
// null, is read as a value.
bool ConfigNode::BoolOr(const std::string& member, bool fallback) const { return Has(member) ? BoolOf(member) : fallback; }
int ConfigNode::IntOr(const std::string& member, int fallback) const { return Has(member) ? IntOf(member) : fallback; }
float ConfigNode::FloatOr(const std::string& member, float fallback) const { return Has(member) ? FloatOf(member) : fallback; }
std::string ConfigNode::StringOr(const std::string& member, const std::string& fallback) const {
    return Has(member) ? StringOf(member) : fallback;
}

} // namespace varnok
