#pragma once

#include "data/config/ConfigurationError.h"
#include "data/ids/StringId.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace varnok {

// One value of a configuration file together with the way to it ("_worlds[2].LevelName"), so
// that every complaint names the file and the field.
class ConfigNode {
public:
    ConfigNode(const nlohmann::ordered_json& value, std::string file, std::string path = {});

    const std::string& File() const { return _file; }
    const std::string& Path() const { return _path; }
    const nlohmann::ordered_json& Json() const { return *_value; }

    [[noreturn]] void Fail(const std::string& problem) const;

    bool IsObject() const { return _value->is_object(); }
    bool Has(const std::string& member) const;
    // A member that must be there.
    ConfigNode operator[](const std::string& member) const;
    std::optional<ConfigNode> Find(const std::string& member) const;

    // The elements of an array value.
    std::vector<ConfigNode> Elements() const;
    // The elements of an array member; a missing member is an empty list.
    std::vector<ConfigNode> ElementsOf(const std::string& member) const;
    // The members of an object value, in file order.
    std::vector<std::pair<std::string, ConfigNode>> Members() const;

    std::string String() const;
    // A text that may be null or missing (the member form).
    std::optional<std::string> OptionalString(const std::string& member) const;
    int Int() const;
    // A finite number.
    float Float() const;
    bool Bool() const;

    template <class Id>
        requires IsStringId<Id>
    Id AsId() const {
        if (_value->is_null()) return Id();
        return Id(String());
    }

    // An enumeration value written as its member name.
    template <class E, size_t N>
    E AsEnum(const std::array<std::pair<const char*, E>, N>& names) const {
        const std::string text = String();
        for (const auto& [name, value] : names) {
            if (text == name) return value;
        }
        std::string known;
        for (const auto& [name, value] : names) {
            if (!known.empty()) known += ", ";
            known += name;
        }
        Fail("\"" + text + "\" is not one of " + known);
    }

    // Shorthands for members.
    std::string StringOf(const std::string& member) const { return (*this)[member].String(); }
    int IntOf(const std::string& member) const { return (*this)[member].Int(); }
    float FloatOf(const std::string& member) const { return (*this)[member].Float(); }
    bool BoolOf(const std::string& member) const { return (*this)[member].Bool(); }
    bool BoolOr(const std::string& member, bool fallback) const;
    int IntOr(const std::string& member, int fallback) const;
    float FloatOr(const std::string& member, float fallback) const;
    std::string StringOr(const std::string& member, const std::string& fallback) const;
    template <class Id>
        requires IsStringId<Id>
    Id IdOf(const std::string& member) const {
        return (*this)[member].AsId<Id>();
    }

private:
    const nlohmann::ordered_json* _value;
    std::string _file;
    std::string _path;
};

// "path: problem", the form of every configuration complaint that is not about one file.
std::string DescribeField(const std::string& file, const std::string& path, const std::string& problem);

} // namespace varnok
