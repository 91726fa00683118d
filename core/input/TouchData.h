#pragma once

#include <glm/glm.hpp>

namespace varnok {

// One tracked touch, in viewport units (0 to 1 across the screen from the bottom-left).
struct TouchData {
    bool IsValid = false;
    glm::vec3 StartViewportPosition{0.0f};
    glm::vec3 PreviousFrameViewportPosition{0.0f};
    glm::vec3 CurrentViewportPosition{0.0f};
};

} // namespace varnok
