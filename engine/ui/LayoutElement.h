#pragma once

#include "engine/Component.h"

namespace engine::ui {

// Overrides what layout groups read of an object: sizes below 0 are not set.
class LayoutElement : public Component {
public:
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    // Shares of the room left over; 0 takes none.
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    // Left out of its parent's layout altogether.
    bool ignoreLayout = false;
};

} // namespace engine::ui
