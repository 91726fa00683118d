/*
 * Fills the rectangle with a flat colour and, when a motif is set, repeats its glyph over it
 * inside a clip. Draw takes a range of tiles slightly wider than the UV window, asks TileRect for
 * each one's place and skips those outside the area. TileRect divides by the UV width and height,
 * so Draw returns early unless both are positive.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFonts.h"
#include "engine/ui/UIPainter.h"

#include <imgui.h>

#include <cmath>

namespace engine::ui {

// With an area 200 wide starting at x 0 and uv {x 0.5, width 4}, a tile is 50 wide and column 1
// starts at 25, or at 50 in a staggered odd row.
UIRect RawImage::TileRect(const UIRect& area, const UVRect& uv, int column, int row, bool staggered) {
    const float tileW = area.Width() / uv.width;
    const float tileH = area.Height() / uv.height;
    const float shift = (staggered && (row & 1)) ? 0.5f : 0.0f;
    const float x = area.min.x + (static_cast<float>(column) + shift - uv.x) * tileW;
    const float y = area.min.y + (static_cast<float>(row) - uv.y) * tileH;
    return {{x, y}, {x + tileW, y + tileH}};
}

void RawImage::Draw(UIPainter& p) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const UIRect area = rt->ScreenRect();
    if (area.Empty()) return;
    p.FillRect(area, DrawColor(), 0.0f);
    if (_motif.empty() || _uv.width <= 0.0f || _uv.height <= 0.0f) return;
    ImFont* font = p.Fonts().Icons();
    if (!font) return;
    // A tiling of thousands of tiles is no backdrop any more; draw none rather than stall.
    if (_uv.width * _uv.height > 4096.0f) return;

    p.PushClip(area);
    const int firstRow = static_cast<int>(std::floor(_uv.y)) - 1;
    const int lastRow = static_cast<int>(std::ceil(_uv.y + _uv.height));
    // Starts one column early because a staggered row moves right by half a tile: with uv.x 0,
    // column -1 still covers -0.5 to 0.5.
    const int firstColumn = static_cast<int>(std::floor(_uv.x)) - 1;
    const int lastColumn = static_cast<int>(std::ceil(_uv.x + _uv.width));
    const glm::vec4 color = _motifColor * Tint();
    const char* b = _motif.c_str();
    const char* e = b + _motif.size();
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const UIRect tile = TileRect(area, _uv, column, row, _staggered);
            if (tile.Intersect(area).Empty()) continue;
            const float px = tile.Height() * _motifScale;
            const ImVec2 size = font->CalcTextSizeA(px, 1e9f, 0.0f, b, e);
            const glm::vec2 c = tile.Center();
            p.Text(font, px, {c.x - size.x * 0.5f, c.y + size.y * 0.5f}, color, b, e);
        }
    }
    p.PopClip();
}

} // namespace engine::ui
