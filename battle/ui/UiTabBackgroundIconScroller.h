#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class RawImage;
}

namespace varnok {

// Drifts a tiled background diagonally without end; the tiles stay square on any screen.
class UiTabBackgroundIconScroller : public engine::Component {
public:
    // Height the tabs' bars cover, left out of the tiling.
    static constexpr float ExcludedHeight = 210.0f;

    engine::Ref<engine::ui::RawImage> _rawImage;
    float _scrollSpeed = 0.1f;
    int _tilingValue = 4;

    // Sets the tiling for the current screen; done when the component wakes.
    void ApplyTiling();
    void Update() override;

    std::string TypeName() const override { return "UiTabBackgroundIconScroller"; }

protected:
    void Awake() override;
};

} // namespace varnok
