#pragma once

#include "engine/Resources.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

// Reads the optional members of one object of a data file. A member that is present but of
// the wrong kind or out of range is a ResourceError naming the file and the member; an
// absent one keeps the default.
class JsonFields {
public:
    JsonFields(const nlohmann::json& object, std::string where);

    double Number(const std::string& key, double fallback, double min, double max) const;
    float Float(const std::string& key, float fallback, float min, float max) const {
        return static_cast<float>(Number(key, fallback, min, max));
    }
    int Int(const std::string& key, int fallback, int min, int max) const;
    bool Bool(const std::string& key, bool fallback) const;
    std::string String(const std::string& key, const std::string& fallback) const;
    // A required text member.
    std::string RequiredString(const std::string& key) const;
    std::vector<std::string> Strings(const std::string& key, std::vector<std::string> fallback) const;
    std::vector<int> Ints(const std::string& key, std::vector<int> fallback) const;
    // A nested object (absent: an empty one).
    JsonFields Object(const std::string& key) const;

    bool Has(const std::string& key) const { return _object.contains(key); }
    const nlohmann::json& Json() const { return _object; }
    const std::string& Where() const { return _where; }
    [[noreturn]] void Fail(const std::string& key, const std::string& expectation) const;

private:
    const nlohmann::json& _object;
    std::string _where;
};

} // namespace platform
