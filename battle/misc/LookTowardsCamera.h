#pragma once

#include "engine/Component.h"

namespace varnok {

// Keeps an object turned the way the main camera looks, after every frame's updates.
class LookTowardsCamera : public engine::Component {
public:
    void LateUpdate() override;
};

} // namespace varnok
