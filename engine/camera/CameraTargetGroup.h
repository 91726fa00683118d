#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine {

class Object;
class Transform;

// Objects a camera keeps in view together, each with a weight (0 leaves it out) and a
// radius (how much room it needs around its position).
class CameraTargetGroup : public Component {
public:
    struct Target {
        Ref<Object> object;
        float weight = 1.0f;
        float radius = 0.0f;
    };

    // Adding an object already in the group changes nothing.
    void AddMember(Transform* t, float weight, float radius);
    void RemoveMember(Transform* t);
    // The member's index, or -1.
    int FindMember(Transform* t) const;
    const std::vector<Target>& Members() const { return _targets; }
    // No member with a weight above 0 whose object still exists.
    bool IsEmpty() const;

    // The weighted mean of the members' positions; the group's own position when empty.
    glm::vec3 Center() const;
    // Half width and half height of the members (with their radii) around centre, as seen
    // through a camera turned by rotation.
    glm::vec2 HalfExtentsInView(const glm::vec3& centre, const glm::quat& rotation) const;

private:
    std::vector<Target> _targets;
};

} // namespace engine
