#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// Reads the fields of a data file and fails with a ResourceError that names the file and
// the field ("models/Wolf.json: parts[2].color: ..."). A missing field with a default
// reads as the default; a present field of the wrong kind always fails.
class JsonFields {
public:
    explicit JsonFields(std::string file) : _file(std::move(file)) {}
    const std::string& File() const { return _file; }

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const;

    const nlohmann::json& Object(const nlohmann::json& node, const std::string& where) const;
    // The array under key; an empty array when optional and missing.
    const nlohmann::json& Array(const nlohmann::json& obj, const char* key, const std::string& where,
                                bool optional = false) const;
    float Float(const nlohmann::json& obj, const char* key, const std::string& where,
                std::optional<float> fallback = std::nullopt) const;
    int Int(const nlohmann::json& obj, const char* key, const std::string& where,
            std::optional<int> fallback = std::nullopt) const;
    bool Bool(const nlohmann::json& obj, const char* key, const std::string& where,
              std::optional<bool> fallback = std::nullopt) const;
    std::string String(const nlohmann::json& obj, const char* key, const std::string& where,
                       std::optional<std::string> fallback = std::nullopt) const;
    glm::vec3 Vec3(const nlohmann::json& obj, const char* key, const std::string& where,
                   std::optional<glm::vec3> fallback = std::nullopt) const;

    static std::string Join(const std::string& where, const char* key) { return where.empty() ? key : where + "." + key; }
    static std::string Index(const std::string& where, size_t i) { return where + "[" + std::to_string(i) + "]"; }

private:
    const nlohmann::json* Find(const nlohmann::json& obj, const char* key, const std::string& where) const;
    std::string _file;
};

} // namespace engine
