/*
 * Compile-time sizes plus the icon's pulse values, kept together so that code laying out the
 * popups can share them instead of repeating numbers.
 */
#pragma once

#include <glm/glm.hpp>

namespace varnok {

// The upgrade and downgrade popups' sizes, in UI units of the 960-high screen.
struct UpgradeLayout {
    static constexpr glm::vec2 PopupSize{500.0f, 800.0f};
    static constexpr float IconSize = 130.0f;
    static constexpr int StatElements = 4;
    static constexpr int TierElements = 3;
    static constexpr glm::vec2 StatSize{210.0f, 50.0f};
    static constexpr glm::vec2 TierSize{440.0f, 54.0f};
    static constexpr float CostTileSize = 80.0f;
    // The shared footer gives both its buttons this size, so side by side they take 400 units of a
    // card's width before any inset.
    static constexpr glm::vec2 ButtonSize{200.0f, 76.0f};
    static constexpr float IconPulseScale = 1.1f;
    static constexpr float IconPulseDuration = 0.3f;
    static constexpr glm::vec2 DowngradePopupSize{480.0f, 600.0f};
    static constexpr glm::vec2 DowngradeCardSize{150.0f, 190.0f};
    static constexpr float RefundTileSize = 90.0f;
};

} // namespace varnok
