#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

namespace varnok {

class JsonReader;

// Positions as {"x","y","z"} and rotations as {"x","y","z","w"}; an absent component reads as 0.
nlohmann::ordered_json Vector3ToJson(const glm::vec3& v);
nlohmann::ordered_json RotationToJson(const glm::quat& q);
glm::vec3 ReadVector3(const JsonReader& reader);
glm::quat ReadRotation(const JsonReader& reader);

} // namespace varnok
