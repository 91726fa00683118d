/*
 * Converts glm vectors and quaternions to JSON objects with named components and back, rejecting
 * anything that is not an object.
 */
#include "data/json/JsonGlm.h"

#include "data/json/JsonReader.h"
#include "data/json/JsonText.h"

namespace varnok {

nlohmann::ordered_json Vector3ToJson(const glm::vec3& v) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["x"] = JsonText::Float(v.x);
    j["y"] = JsonText::Float(v.y);
    j["z"] = JsonText::Float(v.z);
    return j;
}

nlohmann::ordered_json RotationToJson(const glm::quat& q) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["x"] = JsonText::Float(q.x);
    j["y"] = JsonText::Float(q.y);
    j["z"] = JsonText::Float(q.z);
    j["w"] = JsonText::Float(q.w);
    return j;
}

glm::vec3 ReadVector3(const JsonReader& reader) {
    reader.ExpectObject();
    // Read leaves a field alone when its member is absent, so the zeros must be set beforehand.
    glm::vec3 v(0.0f);
    reader.Read("x", v.x);
    reader.Read("y", v.y);
    reader.Read("z", v.z);
    return v;
}

glm::quat ReadRotation(const JsonReader& reader) {
    reader.ExpectObject();
    float x = 0, y = 0, z = 0, w = 0;
    reader.Read("x", x);
    reader.Read("y", y);
    reader.Read("z", z);
    reader.Read("w", w);
    // This glm constructor takes w first, although the JSON lists it last; passing x, y, z, w
    // would give a different rotation.
    return glm::quat(w, x, y, z);
}

} // namespace varnok
