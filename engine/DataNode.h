#pragma once

#include "engine/Resources.h"

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// "file: field "path": problem" (or "file: problem" for the whole file): the one form in which
// every data file of the game is complained about.
std::string DescribeField(const std::string& file, const std::string& path, const std::string& problem);

// One value of a data file together with the way to it ("parts[2].color"), so that every
// complaint names the file and the field the same way. The one reader of the game's data files:
// models, animations, particles, skies, the palette, the UI theme, the system lists, the pools,
// the stand-in services and the game configuration. A value of the wrong kind, or a required
// member that is missing, throws ResourceError. A member that is present is read as its kind
// demands, null included: only an absent member takes a default.
class DataNode {
public:
    DataNode(const nlohmann::ordered_json& value, std::string file, std::string path = {});

    const std::string& File() const { return _file; }
    const std::string& Path() const { return _path; }
    const nlohmann::ordered_json& Json() const { return *_value; }

    [[noreturn]] void Fail(const std::string& problem) const;
    // A complaint about a member of this object, present or not.
    [[noreturn]] void FailAt(const std::string& member, const std::string& problem) const;

    bool IsObject() const { return _value->is_object(); }
    bool IsNull() const { return _value->is_null(); }
    // Fails unless the value is an object; returns it for chaining.
    const DataNode& ExpectObject() const;

    bool Has(const std::string& member) const;
    // A member that must be there.
    DataNode operator[](const std::string& member) const;
    std::optional<DataNode> Find(const std::string& member) const;
    // An object member whose fields all have defaults: an absent one reads as an empty object.
    DataNode ObjectOf(const std::string& member) const;

    // The elements of an array value.
    std::vector<DataNode> Elements() const;
    // The elements of an array member; a missing or null member is an empty list.
    std::vector<DataNode> ElementsOf(const std::string& member) const;
    // The members of an object value, in file order.
    std::vector<std::pair<std::string, DataNode>> Members() const;

    std::string String() const;
    int Int() const;
    int IntIn(int min, int max) const;
    // A finite number that fits a float.
    float Float() const;
    double Number() const;
    double NumberIn(double min, double max) const;
    bool Bool() const;
    // Three numbers, or one number for the same value on all three axes.
    glm::vec3 Vec3() const;
    std::vector<std::string> Strings() const;
    std::vector<int> Ints() const;

    template <class Id>
    Id AsId() const {
        if (_value->is_null()) return Id();
        return Id(String());
    }

    // An enumeration value written as its name; `names` lists (name, value) pairs.
    template <class Names>
    auto AsEnum(const Names& names) const -> std::decay_t<decltype(std::begin(names)->second)> {
        const std::string text = String();
        for (const auto& [name, value] : names) {
            if (text == name) return value;
        }
        std::string known;
        for (const auto& [name, value] : names) known += (known.empty() ? "" : ", ") + std::string(name);
        Fail("\"" + text + "\" is not one of " + known);
    }

    // Shorthands for members: the ...Of forms require the member, the ...Or forms take the
    // fallback when it is absent.
    std::string StringOf(const std::string& member) const { return (*this)[member].String(); }
    int IntOf(const std::string& member) const { return (*this)[member].Int(); }
    float FloatOf(const std::string& member) const { return (*this)[member].Float(); }
    bool BoolOf(const std::string& member) const { return (*this)[member].Bool(); }
    template <class Id>
    Id IdOf(const std::string& member) const {
        return (*this)[member].AsId<Id>();
    }
    bool BoolOr(const std::string& member, bool fallback) const;
    int IntOr(const std::string& member, int fallback) const;
    int IntOr(const std::string& member, int fallback, int min, int max) const;
    float FloatOr(const std::string& member, float fallback) const;
    float FloatOr(const std::string& member, float fallback, float min, float max) const;
    double NumberOr(const std::string& member, double fallback, double min, double max) const;
    std::string StringOr(const std::string& member, const std::string& fallback) const;
    glm::vec3 Vec3Or(const std::string& member, glm::vec3 fallback) const;
    std::vector<std::string> StringsOr(const std::string& member, std::vector<std::string> fallback) const;
    std::vector<int> IntsOr(const std::string& member, std::vector<int> fallback) const;
    // The name of a file under `folder` ("models"), which must be there: what names a missing
    // file is refused here rather than when the file is first needed. `kind` names it in the
    // complaint; an absent member takes the fallback when there is one.
    std::string ResourceOf(const std::string& member, const std::string& folder, const std::string& kind,
                           const std::optional<std::string>& fallback = std::nullopt) const;
    // A text that may be null or missing.
    std::optional<std::string> OptionalString(const std::string& member) const;

private:
    std::string PathOf(const std::string& member) const { return _path.empty() ? member : _path + "." + member; }

    const nlohmann::ordered_json* _value;
    std::string _file;
    std::string _path;
};

// A parsed data file that keeps its text alive for the nodes read from it.
class DataFile {
public:
    DataFile(nlohmann::ordered_json json, std::string file) : _json(std::move(json)), _file(std::move(file)) {}
    // The named resource under the assets ("Palette", "models/Wolf"); ResourceError names the
    // file when it is missing or malformed.
    static DataFile Load(const std::string& resourceName);

    DataNode Root() const { return DataNode(_json, _file); }
    const std::string& File() const { return _file; }

private:
    nlohmann::ordered_json _json;
    std::string _file;
};

} // namespace engine
