#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// One ray hit. The collider pointer is valid for the duration of the calling code's step.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;

    Transform* transform() const;
};

// Whether a query reports trigger colliders: as the global setting, never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

} // namespace engine
