#pragma once

#include <glm/glm.hpp>

namespace varnok {

// The inventory tab's sizes, in UI units of the 960-high screen.
struct InventoryLayout {
    static constexpr glm::vec2 CardSize{150.0f, 196.0f};
    static constexpr glm::vec2 CardSpacing{16.0f, 22.0f};
    static constexpr int CardColumns = 3;
    // The card's menu hangs below it when open and hides behind it when closed (anchored y of
    // its top edge from the card's top).
    static constexpr glm::vec2 MenuSize{140.0f, 138.0f};
    static constexpr float MenuOpenY = -205.0f;
    static constexpr float MenuClosedY = -35.0f;
    static constexpr float MenuToggleDuration = 0.25f;
    static constexpr float MenuButtonHeight = 56.0f;
    static constexpr float IndicatorSize = 34.0f;
    static constexpr float IndicatorJump = 10.0f;
    static constexpr float IndicatorJumpDuration = 0.5f;
    static constexpr float BlueprintSize = 100.0f;
    static constexpr int BlueprintColumns = 4;
    static constexpr float SectionTitleHeight = 48.0f;
    static constexpr float ToolbarHeight = 72.0f;
    static constexpr float SidePadding = 20.0f;
    // Room under the last row for an open card menu.
    static constexpr float BottomRoom = 170.0f;
    static constexpr int PooledCards = 16;
};

} // namespace varnok
