#pragma once

#include <glm/glm.hpp>

namespace varnok {

// The daily-challenge popup's sizes, in UI units of the 960-high screen.
struct DailyChallengeLayout {
    static constexpr glm::vec2 PopupSize{500.0f, 660.0f};
    // The slots: two rows of three, as many as a deck holds cards.
    static constexpr int SlotCount = 6;
    static constexpr int SlotColumns = 3;
    static constexpr glm::vec2 SlotSize{128.0f, 128.0f};
    static constexpr float SlotGap = 22.0f;
    static constexpr float SlotsTop = 150.0f;
    static constexpr glm::vec2 TowerImageSize{88.0f, 88.0f};
    // The open list of a slot: a row per deck card, wider than the slot.
    static constexpr float ListRowHeight = 60.0f;
    static constexpr int ListRows = 6;
    static constexpr float ListWidth = 310.0f;
    static constexpr glm::vec2 StartButtonSize{260.0f, 84.0f};
};

} // namespace varnok
