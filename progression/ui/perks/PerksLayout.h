#pragma once

#include <glm/glm.hpp>

namespace varnok {

// The perk tab's sizes, in UI units. The columns' links are sized so that one long link of the
// left column rises as far as the six short links of the right one: both columns stay level.
struct PerksLayout {
    static constexpr glm::vec2 ElementSize{112.0f, 112.0f};
    static constexpr glm::vec2 LeftConnectorSize{22.0f, 75.0f};
    static constexpr glm::vec2 RightConnectorSize{22.0f, 25.0f};
    static constexpr float HintSize = 34.0f;
    // Neighbours of a column overlap by this much.
    static constexpr float Overlap = 15.0f;
    // Room above a column's first element, added to the content's height.
    static constexpr float FirstElementMargin = 200.0f;
    static constexpr float ColumnX = 120.0f;
    static constexpr float FirstElementY = 40.0f;
    static constexpr glm::vec2 BubbleSize{300.0f, 190.0f};
    static constexpr glm::vec2 BuyButtonSize{210.0f, 68.0f};
    // The bubble rises above the pressed element by this share of its height.
    static constexpr float BubbleRise = 0.4f;
    static constexpr float BubbleMargin = 8.0f;
    static constexpr int LeftConnectorCount = 1;
    static constexpr int RightConnectorCount = 6;
};

} // namespace varnok
