/*
 * Reads typed values out of parsed JSON and reports a mismatch as a ResourceError naming file and
 * field. A node is a pointer into the document plus the path walked so far; stepping to a member
 * or element makes a new node with a longer path. Forms with a fallback test for presence, then
 * use the same checked readers, so a present but wrong value fails instead of taking the fallback.
 * Nodes own no JSON: the document must outlive them and stay unchanged.
 */
#include "engine/DataNode.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

namespace {
// Nodes keep a bare pointer, so the empty object handed out by ObjectOf has to be a static, not a
// temporary.
const nlohmann::ordered_json& EmptyObject() {
    static const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
    return empty;
}

// The JSON writer prints 0.5 as 0.5, where std::to_string would give 0.500000.
std::string Dump(double v) { return nlohmann::json(v).dump(); }
} // namespace

std::string DescribeField(const std::string& file, const std::string& path, const std::string& problem) {
    if (path.empty()) return file + ": " + problem;
    return file + ": field \"" + path + "\": " + problem;
}

DataNode::DataNode(const nlohmann::ordered_json& value, std::string file, std::string path)
    : _value(&value), _file(std::move(file)), _path(std::move(path)) {}

void DataNode::Fail(const std::string& problem) const { throw ResourceError(DescribeField(_file, _path, problem)); }

void DataNode::FailAt(const std::string& member, const std::string& problem) const {
    throw ResourceError(DescribeField(_file, PathOf(member), problem));
}

const DataNode& DataNode::ExpectObject() const {
    if (!_value->is_object()) Fail("must be an object");
    return *this;
}

// A value that is not an object answers false instead of failing, so the fallback forms called on
// one quietly return their fallback.
bool DataNode::Has(const std::string& member) const { return _value->is_object() && _value->contains(member); }

DataNode DataNode::operator[](const std::string& member) const {
    ExpectObject();
    auto it = _value->find(member);
    // For member "color" of the node "parts[2]" the complaint names "parts[2].color".
    if (it == _value->end()) FailAt(member, "is missing");
    return DataNode(*it, _file, PathOf(member));
}

std::optional<DataNode> DataNode::Find(const std::string& member) const {
    if (!Has(member)) return std::nullopt;
    return (*this)[member];
}

DataNode DataNode::ObjectOf(const std::string& member) const {
    // Checked before Has, which is false for a non-object as well and would let a wrong value pass
    // as an empty object.
    ExpectObject();
    if (!Has(member)) return DataNode(EmptyObject(), _file, PathOf(member));
    DataNode node = (*this)[member];
    node.ExpectObject();
    return node;
}

std::vector<DataNode> DataNode::Elements() const {
    if (!_value->is_array()) Fail("must be an array");
    std::vector<DataNode> out;
    out.reserve(_value->size());
    for (size_t i = 0; i < _value->size(); ++i) out.emplace_back((*_value)[i], _file, _path + "[" + std::to_string(i) + "]");
    return out;
}

std::vector<DataNode> DataNode::ElementsOf(const std::string& member) const {
    auto node = Find(member);
    // Null counts as absent here, unlike in the fallback forms, where a present null is read and
    // refused.
    if (!node || node->IsNull()) return {};
    return node->Elements();
}

std::vector<std::pair<std::string, DataNode>> DataNode::Members() const {
    ExpectObject();
    std::vector<std::pair<std::string, DataNode>> out;
    for (auto it = _value->begin(); it != _value->end(); ++it) out.emplace_back(it.key(), DataNode(it.value(), _file, PathOf(it.key())));
    return out;
}

std::string DataNode::String() const {
    if (!_value->is_string()) Fail("must be a text");
    return _value->get<std::string>();
}

int DataNode::Int() const {
    if (_value->is_number_integer()) {
        // Tested as unsigned first: 18446744073709551615 read as long long would turn into -1 and
        // pass the range check below.
        if (_value->is_number_unsigned() && _value->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
            Fail("is out of the 32-bit range");
        }
        const auto v = _value->get<long long>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) Fail("is out of the 32-bit range");
        return static_cast<int>(v);
    }
    // 5.0 is a whole number too.
    if (_value->is_number_float()) {
        const double d = _value->get<double>();
        // 5.5 fails the floor test; 5e9 is whole but fails the magnitude test, which keeps the
        // cast within int.
        if (std::floor(d) == d && std::abs(d) < 2147483648.0) return static_cast<int>(d);
    }
    Fail("must be a whole number");
}

int DataNode::IntIn(int min, int max) const {
    const int v = Int();
    if (v < min || v > max) Fail("must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    return v;
}

double DataNode::Number() const {
    if (!_value->is_number()) Fail("must be a number");
    const double d = _value->get<double>();
    // NaN has to stop here, because both comparisons in NumberIn are false for it and would let it
    // through.
    if (!std::isfinite(d)) Fail("must be a finite number");
    return d;
}

double DataNode::NumberIn(double min, double max) const {
    const double d = Number();
    if (d < min || d > max) Fail("must be a number from " + Dump(min) + " to " + Dump(max));
    return d;
}

float DataNode::Float() const {
    const double d = Number();
    // Compared as a double before narrowing: 1e39 is finite as a double but beyond the largest
    // float.
    if (std::abs(d) > std::numeric_limits<float>::max()) Fail("must be a finite number");
    return static_cast<float>(d);
}

bool DataNode::Bool() const {
    if (!_value->is_boolean()) Fail("must be true or false");
    return _value->get<bool>();
}

glm::vec3 DataNode::Vec3() const {
    // A single 2 reads as (2, 2, 2).
    if (_value->is_number()) return glm::vec3(Float());
    if (!_value->is_array() || _value->size() != 3) Fail("must be three numbers");
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) {
        const auto& e = (*_value)[static_cast<size_t>(i)];
        if (!e.is_number()) Fail("must be three numbers");
        // The element gets the path of the whole vector, so a complaint names the field and not an
        // index.
        out[i] = DataNode(e, _file, _path).Float();
    }
    return out;
}

std::vector<std::string> DataNode::Strings() const {
    std::vector<std::string> out;
    for (const DataNode& e : Elements()) out.push_back(e.String());
    return out;
}

std::vector<int> DataNode::Ints() const {
    std::vector<int> out;
    for (const DataNode& e : Elements()) out.push_back(e.Int());
    return out;
}

bool DataNode::BoolOr(const std::string& member, bool fallback) const { return Has(member) ? BoolOf(member) : fallback; }
int DataNode::IntOr(const std::string& member, int fallback) const { return Has(member) ? IntOf(member) : fallback; }
int DataNode::IntOr(const std::string& member, int fallback, int min, int max) const {
    return Has(member) ? (*this)[member].IntIn(min, max) : fallback;
}
float DataNode::FloatOr(const std::string& member, float fallback) const { return Has(member) ? FloatOf(member) : fallback; }
float DataNode::FloatOr(const std::string& member, float fallback, float min, float max) const {
    return Has(member) ? static_cast<float>((*this)[member].NumberIn(min, max)) : fallback;
}
double DataNode::NumberOr(const std::string& member, double fallback, double min, double max) const {
    return Has(member) ? (*this)[member].NumberIn(min, max) : fallback;
}
std::string DataNode::StringOr(const std::string& member, const std::string& fallback) const {
    return Has(member) ? StringOf(member) : fallback;
}
std::string DataNode::ResourceOf(const std::string& member, const std::string& folder, const std::string& kind,
                                 const std::optional<std::string>& fallback) const {
    // The fallback name goes through the same existence check as a written one. With neither
    // member nor fallback, StringOf fails with "is missing".
    const std::string name = fallback && !Has(member) ? *fallback : StringOf(member);
    if (!Resources::Exists(folder + "/" + name)) FailAt(member, "there is no " + kind + " \"" + name + "\"");
    return name;
}
glm::vec3 DataNode::Vec3Or(const std::string& member, glm::vec3 fallback) const {
    return Has(member) ? (*this)[member].Vec3() : fallback;
}
std::vector<std::string> DataNode::StringsOr(const std::string& member, std::vector<std::string> fallback) const {
    return Has(member) ? (*this)[member].Strings() : fallback;
}
std::vector<int> DataNode::IntsOr(const std::string& member, std::vector<int> fallback) const {
    return Has(member) ? (*this)[member].Ints() : fallback;
}

std::optional<std::string> DataNode::OptionalString(const std::string& member) const {
    auto node = Find(member);
    if (!node || node->IsNull()) return std::nullopt;
    return node->String();
}

// Nodes from Root() point into the returned object, so keep it in a variable for as long as they
// are used.
DataFile DataFile::Load(const std::string& resourceName) {
    return DataFile(Resources::LoadOrderedJson(resourceName), Resources::PathOf(resourceName).string());
}

} // namespace engine
