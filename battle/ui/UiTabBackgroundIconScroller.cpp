/*
 * Sets a raw image's UV rectangle to fit the screen and then lowers its offset every frame,
 * wrapping it by whole tiles.
 */
#include "battle/ui/UiTabBackgroundIconScroller.h"

#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/RawImage.h"

namespace varnok {

void UiTabBackgroundIconScroller::Awake() {
    if (!_rawImage) _rawImage.Reset(gameObject()->GetComponent<engine::ui::RawImage>());
    ApplyTiling();
}

void UiTabBackgroundIconScroller::ApplyTiling() {
    engine::ui::RawImage* image = _rawImage.Get();
    if (!image) return;
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const float tiling = static_cast<float>(_tilingValue);
    // At 1080 by 1920 with 4 tiles across, the height gets (1920 - 210) / 1080 * 4 = 6.33 tiles,
    // so both sides give 270 pixels a tile.
    image->SetUvRect({0.0f, 0.0f, tiling, (height - ExcludedHeight) / width * tiling});
}

void UiTabBackgroundIconScroller::Update() {
    engine::ui::RawImage* image = _rawImage.Get();
    if (!image) return;
    engine::ui::RawImage::UVRect uv = image->UvRect();
    const float step = _scrollSpeed * engine::Time::DeltaTime();
    uv.x -= step;
    uv.y -= step;
    // A shift of one whole tile looks the same: 0.999 becomes 1.999.
    if (uv.x < 1.0f) uv.x += 1.0f;
    if (uv.y < 1.0f) uv.y += 1.0f;
    image->SetUvRect(uv);
}

} // namespace varnok
