/*
 * Typed readers over parsed JSON that either return a value or throw a ResourceError. Each keyed
 * reader looks its field up through Find, then falls back, fails as missing, or checks the kind
 * before converting. Nothing is stored between calls except the file name, so callers pass the
 * path of the enclosing object along, and Join adds the key only when a message is built.
 */
#include "engine/JsonFields.h"

#include "engine/Resources.h"

#include <cmath>

namespace engine {

// With an empty where the message is just file and reason. Being noreturn, it lets the readers
// dereference v after their missing branch.
void JsonFields::Fail(const std::string& where, const std::string& what) const {
    throw ResourceError(_file + ": " + (where.empty() ? "" : where + ": ") + what);
}

const nlohmann::json& JsonFields::Object(const nlohmann::json& node, const std::string& where) const {
    if (!node.is_object()) Fail(where, "expected an object");
    return node;
}

// Null stands for both an absent key and an explicit JSON null, so {"size": null} takes the
// default just like {}. The pointer leads into obj and lives no longer than obj does.
const nlohmann::json* JsonFields::Find(const nlohmann::json& obj, const char* key, const std::string& where) const {
    if (!obj.is_object()) Fail(where, "expected an object");
    auto it = obj.find(key);
    return it == obj.end() || it->is_null() ? nullptr : &*it;
}

const nlohmann::json& JsonFields::Array(const nlohmann::json& obj, const char* key, const std::string& where,
                                        bool optional) const {
    // Static because the result is a reference: a local empty array would be gone on return.
    static const nlohmann::json empty = nlohmann::json::array();
    const nlohmann::json* v = Find(obj, key, where);
    if (!v) {
        if (optional) return empty;
        Fail(Join(where, key), "missing");
    }
    if (!v->is_array()) Fail(Join(where, key), "expected an array");
    return *v;
}

float JsonFields::Float(const nlohmann::json& obj, const char* key, const std::string& where,
                        std::optional<float> fallback) const {
    const nlohmann::json* v = Find(obj, key, where);
    if (!v) {
        if (fallback) return *fallback;
        Fail(Join(where, key), "missing");
    }
    // Tested before get, so a wrong kind is reported with its field path and not as the library's
    // own exception.
    if (!v->is_number()) Fail(Join(where, key), "expected a number");
    float f = v->get<float>();
    // A number can fit a double and still exceed float: 1e39 is beyond the float limit of about
    // 3.4e38, becomes infinity and is refused here.
    if (!std::isfinite(f)) Fail(Join(where, key), "not a finite number");
    return f;
}

int JsonFields::Int(const nlohmann::json& obj, const char* key, const std::string& where, std::optional<int> fallback) const {
    const nlohmann::json* v = Find(obj, key, where);
    if (!v) {
        if (fallback) return *fallback;
        Fail(Join(where, key), "missing");
    }
    // Goes by how the number is written: 3 passes, 3.0 is stored as floating point and fails.
    if (!v->is_number_integer()) Fail(Join(where, key), "expected a whole number");
    return v->get<int>();
}

bool JsonFields::Bool(const nlohmann::json& obj, const char* key, const std::string& where,
                      std::optional<bool> fallback) const {
    const nlohmann::json* v = Find(obj, key, where);
    if (!v) {
        if (fallback) return *fallback;
        Fail(Join(where, key), "missing");
    }
    // No conversion from numbers: 0 and 1 are refused.
    if (!v->is_boolean()) Fail(Join(where, key), "expected true or false");
    return v->get<bool>();
}

std::string JsonFields::String(const nlohmann::json& obj, const char* key, const std::string& where,
                               std::optional<std::string> fallback) const {
    const nlohmann::json* v = Find(obj, key, where);
    if (!v) {
        if (fallback) return *fallback;
        Fail(Join(where, key), "missing");
    }
    if (!v->is_string()) Fail(Join(where, key), "expected a text");
    return v->get<std::string>();
}

glm::vec3 JsonFields::Vec3(const nlohmann::json& obj, const char* key, const std::string& where,
                           std::optional<glm::vec3> fallback) const {
    const nlohmann::json* v = Find(obj, key, where);
    if (!v) {
        if (fallback) return *fallback;
        Fail(Join(where, key), "missing");
    }
    // A single number means the same value on all three axes.
    if (v->is_number()) {
        float f = v->get<float>();
        if (!std::isfinite(f)) Fail(Join(where, key), "not a finite number");
        return glm::vec3(f);
    }
    // The size is checked first, so the indexing below stays in range. [1, 2] fails here, while
    // [1, "a", 3] fails in the loop.
    if (!v->is_array() || v->size() != 3) Fail(Join(where, key), "expected three numbers");
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) {
        const auto& e = (*v)[static_cast<size_t>(i)];
        if (!e.is_number()) Fail(Join(where, key), "expected three numbers");
        out[i] = e.get<float>();
        if (!std::isfinite(out[i])) Fail(Join(where, key), "not a finite number");
    }
    return out;
}

} // namespace engine
