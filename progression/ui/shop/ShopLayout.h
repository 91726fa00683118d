#pragma once

#include <glm/glm.hpp>

namespace varnok {

// Where the shop's parts sit, in UI units of the 960-high screen (the tab window is 540 wide).
struct ShopLayout {
    static constexpr float SidePadding = 16.0f;
    static constexpr float GroupSpacing = 26.0f;
    static constexpr float GroupTitleHeight = 50.0f;
    static constexpr float TileSpacing = 20.0f;
    static constexpr float ContentWidth = 508.0f;
    static constexpr float BottomPadding = 30.0f;

    // Coin, gem and deal tiles, three to a row.
    static constexpr glm::vec2 SmallTile{156.0f, 220.0f};
    static constexpr glm::vec2 SmallBuyButton{136.0f, 56.0f};
    static constexpr float SmallIcon = 80.0f;
    static constexpr float DealIndicator = 96.0f;
    // Supply crates, two to a row.
    static constexpr glm::vec2 CrateTile{244.0f, 320.0f};
    static constexpr float CrateIcon = 120.0f;
    static constexpr glm::vec2 CrateBuyButton{150.0f, 60.0f};
    static constexpr float CrateAdButton = 56.0f;
    // The legendary chest, one wide tile.
    static constexpr glm::vec2 ChestTile{508.0f, 250.0f};
    static constexpr float ChestIcon = 150.0f;
    static constexpr glm::vec2 ChestBuyButton{150.0f, 72.0f};
    // The chapter pack viewer, one pack at a time.
    static constexpr glm::vec2 PackTile{508.0f, 380.0f};
    static constexpr float PackContentTile = 84.0f;
    static constexpr float PackContentsPerRow = 5.0f;
    // The middle of the band between the contents and the price: the stamp of an owned pack,
    // and the arrows beside it.
    static constexpr float PackBandY = -36.0f;
    static constexpr glm::vec2 PackBuyButton{220.0f, 64.0f};
    static constexpr float PackArrowButton = 56.0f;
    // How far a pack slides when the viewer switches, and how long it takes.
    static constexpr float PackSwitchDistance = 400.0f;
    static constexpr float PackSwitchDuration = 0.3f;

    static constexpr float ScrollDuration = 0.5f;
    static constexpr float NotificationDot = 26.0f;
};

} // namespace varnok
