/*
 * Holds the shared measures as compile-time constants, so the widgets that build and animate the
 * merge screen agree on them.
 */
#pragma once

#include <glm/glm.hpp>

namespace varnok {

// The merge screen's sizes and timings, in UI units of the 960-high screen.
struct MergeLayout {
    // The card is 4 units larger than SlotSize both ways, so at full size it covers a slot's edge
    // by 2 on each side.
    static constexpr glm::vec2 ElementSize{108.0f, 138.0f};
    static constexpr glm::vec2 SlotSize{104.0f, 134.0f};
    static constexpr float SlotGap = 26.0f;
    static constexpr glm::vec2 ListSpacing{12.0f, 14.0f};
    // Four cards with ListSpacing between them take 4 * 108 + 3 * 12 = 468 units across.
    static constexpr int ListColumns = 4;
    static constexpr float MascotTop = 12.0f;
    static constexpr glm::vec2 MascotSize{112.0f, 112.0f};
    static constexpr glm::vec2 SpeechSize{370.0f, 104.0f};
    static constexpr float SlotRowY = -136.0f;
    static constexpr float ListTop = 300.0f;
    static constexpr float ButtonRowHeight = 92.0f;
    static constexpr glm::vec2 ButtonSize{200.0f, 72.0f};
    static constexpr float MoveDuration = 0.15f;
    static constexpr float SlideDuration = 0.4f;
    // The pulse runs between full opacity and this value.
    static constexpr float FrameLowAlpha = 0.2f;
    static constexpr float FrameFadeDuration = 1.0f;
    static constexpr float BreathStartY = 8.2f;
    static constexpr float BreathEndY = 14.0f;
    static constexpr float BreathDuration = 1.0f;
};

} // namespace varnok
