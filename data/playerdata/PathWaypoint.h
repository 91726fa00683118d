#pragma once

#include <glm/glm.hpp>

namespace varnok {

// One point of the enemy path as the save keeps it: in the path's own frame.
struct PathWaypoint {
    glm::vec3 Position{0.0f};
    glm::vec3 Tangent{0.0f};
    float Roll = 0.0f;

    friend bool operator==(const PathWaypoint&, const PathWaypoint&) = default;
};

} // namespace varnok
